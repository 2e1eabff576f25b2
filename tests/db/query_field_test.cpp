// Field values as text and numbers, parsing of typed-in text, display text.

#include "query_fixture.h"

namespace {

class QueryFieldTest : public dbtest::QueryFixture {
protected:
    // The display formatter is static, shared by every Field, so one left installed would leak
    // into later tests. A lambda that captured a test's local variables would then be called after
    // they are gone.
    void TearDown() override {
        db::Field::SetDisplayFormatter({});
        QueryFixture::TearDown();
    }
};

// One value to store and the text expected from both AsString() and DisplayText(); no mask is set
// here, so the two must agree.
struct TextCase {
    const char* name;
    const char* field;
    QVariant value;
    QString asString;
};

class FieldTextTest : public QueryFieldTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FieldTextTest, ValueReadsBackAsText) {
    auto q = itemQuery();
    q->Open();
    // SetValue needs the row in edit mode. The edit is never posted, so the value is read from the
    // open row and the table stays as it was.
    q->Edit();
    db::Field& f = q->FieldByName(GetParam().field);
    f.SetValue(GetParam().value);
    EXPECT_EQ(f.AsString(), GetParam().asString);
    EXPECT_EQ(f.DisplayText(), GetParam().asString);
}

// A time of exactly midnight is left out of the text. In typed numbers the dot groups thousands
// and the comma marks decimals, so "1.234,5" reads back as "1234,5". The sum 0.1 + 0.2 is not
// exactly 0.3 in binary, so that case also checks that the stray last digits are not shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTextTest,
    ::testing::Values(
        TextCase{"null_text", "NOME", QVariant(), ""},
        TextCase{"null_number", "VALOR", QVariant(), ""},
        TextCase{"null_date", "DATA", QVariant(), ""},
        TextCase{"midnight_date", "DATA", QDateTime(QDate(2024, 3, 9), QTime(0, 0)), "09/03/2024"},
        TextCase{"date_only", "DATA", QDate(2024, 12, 31), "31/12/2024"},
        TextCase{"date_with_time", "DATA", QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)),
                 "09/03/2024 07:05:03"},
        TextCase{"typed_date", "DATA", "05/06/2023", "05/06/2023"},
        TextCase{"typed_date_time", "DATA", "05/06/2023 10:11:12", "05/06/2023 10:11:12"},
        TextCase{"whole_number", "VALOR", 12, "12"},
        TextCase{"fraction", "VALOR", 0.1 + 0.2, "0,3"},
        TextCase{"typed_comma", "VALOR", "1.234,5", "1234,5"},
        TextCase{"typed_negative", "VALOR", "-3,75", "-3,75"},
        TextCase{"number_into_text", "NOME", 7.5, "7,5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryFieldTest, NumbersAndDatesConvert) {
    auto q = itemQuery();
    q->Open();
    db::Field& valor = q->FieldByName("VALOR");
    EXPECT_EQ(valor.AsFloat(), 1.5);
    // AsInteger rounds rather than cuts off: 1.5 gives 2.
    EXPECT_EQ(valor.AsInteger(), 2);
    // Row 3 holds nulls in VALOR and DATA. The reference valor follows the cursor, so it need not
    // be fetched again; a null reads as 0, or as an invalid date.
    q->Last();
    EXPECT_EQ(valor.AsFloat(), 0.0);
    EXPECT_EQ(valor.AsInteger(), 0);
    EXPECT_FALSE(q->FieldByName("DATA").AsDateTime().isValid());
    q->First();
    EXPECT_EQ(q->FieldByName("DATA").AsFloat(),
              db::toDays(QDateTime(QDate(2024, 2, 1), QTime(0, 0))));
    // Back on row 1, NOME is "um", which is no number: text that cannot convert throws instead of
    // giving 0.
    EXPECT_THROW(q->FieldByName("NOME").AsFloat(), db::Error);
    EXPECT_EQ(q->FieldByName("NOME").Size(), 30);
    EXPECT_FALSE(q->FieldByName("NOME").IsBlob());
}

TEST_F(QueryFieldTest, DisplayFormatGoesThroughTheInstalledFormatter) {
    auto q = itemQuery();
    q->Open();
    db::Field& valor = q->FieldByName("VALOR");
    EXPECT_EQ(valor.DisplayText(), "1,5");  // no mask: plain text
    valor.SetDisplayFormat("###,##0.00");
    EXPECT_EQ(valor.DisplayFormat(), "###,##0.00");
    EXPECT_EQ(valor.DisplayText(), "1,5");  // no formatter installed: general format
    QStringList calls;
    db::Field::SetDisplayFormatter([&](const QString& mask, double v) {
        calls << mask;
        return QStringLiteral("<%1>").arg(v);
    });
    EXPECT_EQ(valor.DisplayText(), "<1.5>");
    q->Last();
    EXPECT_EQ(valor.DisplayText(), "");  // null: no formatting
    q->FieldByName("NOME").SetDisplayFormat("0");
    EXPECT_EQ(q->FieldByName("NOME").DisplayText(), "tres");  // masks are for numbers
    // A single entry shows that neither the null nor the text field reached the formatter.
    EXPECT_EQ(calls, QStringList{"###,##0.00"});
}

TEST_F(QueryFieldTest, BlobFieldsReportModifiedContent) {
    exec("CREATE TABLE KORVA_PEC.FOTO (ID NUMBER, IMAGEM BLOB)");
    exec("INSERT INTO KORVA_PEC.FOTO VALUES (1, NULL)");
    auto q = query("SELECT ID, IMAGEM FROM KORVA_PEC.FOTO");
    q->CachedUpdates = true;
    q->Open();
    db::Field& img = q->FieldByName("IMAGEM");
    EXPECT_TRUE(img.IsBlob());
    EXPECT_FALSE(img.Modified());
    q->Edit();
    EXPECT_FALSE(img.Modified());
    img.SetValue(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(img.Modified());
    EXPECT_FALSE(q->FieldByName("ID").Modified());
    q->Post();
    // Post ends the edit and clears the mark, while the new bytes stay readable from the cached
    // row.
    EXPECT_FALSE(img.Modified());
    EXPECT_EQ(img.Value().toByteArray(), QByteArray("\x01\x02", 2));
}

}  // namespace
