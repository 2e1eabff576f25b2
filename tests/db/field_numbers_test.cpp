// Numbers in float fields: text typed by a clerk read by the Brazilian format
// settings, and the edit and display texts written by the same settings.

#include "platform/format/Format.h"
#include "query_fixture.h"

#include <cmath>

namespace {

// Puts text into a float field and checks the number, null or error that comes out, then goes the
// other way and checks the texts the field writes. The table cases each open row 1, which holds
// 1.5, enter edit mode and assign one typed text. The later tests cover the full error message,
// the trip from number to text and back, text fields, and swapped separators. Format settings and
// the display formatter belong to the whole process, so the second fixture restores both after
// each test; the table cases count on finding the default settings.
enum class Reads { Number, Null, Refused };

struct TypedNumber {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* typed;
    Reads reads;
    // Read only for Reads::Number; the other cases leave it at 0.
    double value = 0;
};

// GoogleTest finds this overload through the namespace of TypedNumber and prints it when a case
// fails, in place of the raw bytes of the struct.
void PrintTo(const TypedNumber& c, std::ostream* os) {
    *os << c.name << " \"" << c.typed << '"';
}

class TypedNumberTest : public dbtest::QueryFixture,
                        public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(TypedNumberTest, ReadsByTheBrazilianSettings) {
    const TypedNumber& c = GetParam();
    auto q = itemQuery();
    q->Open();  // row 1: VALOR 1.5
    // Entering edit mode must not count as a change by itself: the Refused branch expects
    // Modified() to be false after it.
    q->Edit();
    db::Field& valor = q->FieldByName("VALOR");
    const QString typed = QString::fromUtf8(c.typed);
    switch (c.reads) {
        case Reads::Number:
            valor.SetAsString(typed);
            EXPECT_EQ(valor.Value(), QVariant(c.value));
            break;
        case Reads::Null:
            // The field held 1.5 before, so a null here shows that blank text clears the value
            // instead of leaving the old one.
            valor.SetAsString(typed);
            EXPECT_TRUE(valor.IsNull());
            break;
        case Reads::Refused:
            try {
                valor.SetAsString(typed);
                // ADD_FAILURE lets the test go on, so the checks on the kept value below still run
                // when a text is wrongly accepted.
                ADD_FAILURE() << "accepted as " << valor.AsFloat();
            } catch (const db::Error& e) {
                // Only the start is compared, with the typed text quoted as it was given;
                // RefusalTellsHowToWriteTheNumber checks the advice that follows.
                EXPECT_TRUE(e.text().startsWith(
                    QStringLiteral("'%1' não é um valor numérico válido").arg(typed)))
                    << e.text().toStdString();
            }
            // Nothing is lost: the field keeps what it held.
            EXPECT_EQ(valor.Value(), QVariant(1.5));
            EXPECT_FALSE(q->Modified());
            break;
    }
}

// The accepted whole part has either no points at all or a first group of one to three digits and
// then groups of exactly three. So 1500 and 1.500 both give 1500, while 1500.000 is refused for
// its first group of four. After the comma a point is refused, as in 1.500,2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumberTest,
    ::testing::Values(
        // Point between groups of three, comma before the decimals.
        TypedNumber{"Thousands", "1.500", Reads::Number, 1500},
        TypedNumber{"ThousandsAndDecimals", "1.500,25", Reads::Number, 1500.25},
        TypedNumber{"Millions", "12.345.678,9", Reads::Number, 12345678.9},
        TypedNumber{"DecimalComma", "1,5", Reads::Number, 1.5},
        TypedNumber{"NoSeparators", "1500", Reads::Number, 1500},
        TypedNumber{"ZeroWithThreeDecimals", "0,500", Reads::Number, 0.5},
        TypedNumber{"NoWholePart", ",5", Reads::Number, 0.5},
        TypedNumber{"NoDecimalsAfterComma", "2,", Reads::Number, 2},
        TypedNumber{"Negative", "-1.500,25", Reads::Number, -1500.25},
        TypedNumber{"NegativeFraction", "-0,75", Reads::Number, -0.75},
        TypedNumber{"PlusSign", "+3", Reads::Number, 3},
        TypedNumber{"BlanksAround", " \t1.500,25 ", Reads::Number, 1500.25},
        // The general text of large and small numbers reads back.
        TypedNumber{"Exponent", "1,5E20", Reads::Number, 1.5e20},
        TypedNumber{"NegativeExponent", "1E-5", Reads::Number, 1e-5},
        // Nothing typed is no value.
        TypedNumber{"Empty", "", Reads::Null}, TypedNumber{"Blanks", "   ", Reads::Null},
        // The point separates thousands: a group of other than three digits
        // after it is a typing mistake, never a decimal point.
        TypedNumber{"PointBeforeOneDigit", "1.5", Reads::Refused},
        TypedNumber{"PointBeforeTwoDigits", "1.50", Reads::Refused},
        TypedNumber{"PointBeforeFourDigits", "1.5000", Reads::Refused},
        TypedNumber{"NegativePointDecimal", "-3.75", Reads::Refused},
        TypedNumber{"GroupOfTwoInside", "12.34,5", Reads::Refused},
        TypedNumber{"FirstGroupTooLong", "1500.000", Reads::Refused},
        TypedNumber{"LeadingPoint", ".500", Reads::Refused},
        TypedNumber{"DoublePoint", "1..500", Reads::Refused},
        TypedNumber{"TrailingPoint", "1.500.", Reads::Refused},
        TypedNumber{"PointInDecimals", "1.500,2.5", Reads::Refused},
        TypedNumber{"EnglishLayout", "1,500.25", Reads::Refused},
        TypedNumber{"TwoCommas", "1,5,0", Reads::Refused},
        TypedNumber{"SpaceInside", "1 500", Reads::Refused},
        TypedNumber{"SpaceAfterSign", "- 5", Reads::Refused},
        TypedNumber{"Letters", "abc", Reads::Refused},
        TypedNumber{"Currency", "R$ 10", Reads::Refused},
        TypedNumber{"Unit", "1.500,25 kg", Reads::Refused},
        TypedNumber{"Percent", "10%", Reads::Refused},
        TypedNumber{"SignAlone", "-", Reads::Refused},
        TypedNumber{"CommaAlone", ",", Reads::Refused},
        TypedNumber{"TwoSigns", "--1", Reads::Refused},
        TypedNumber{"TrailingSign", "150-", Reads::Refused},
        TypedNumber{"ExponentWithoutDigits", "1E", Reads::Refused},
        TypedNumber{"Hexadecimal", "0x10", Reads::Refused},
        TypedNumber{"TooLarge", "1E400", Reads::Refused},
        TypedNumber{"Infinity", "INF", Reads::Refused},
        TypedNumber{"OtherScriptDigits", "\xd9\xa3", Reads::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

class FieldNumbersTest : public dbtest::QueryFixture {
protected:
    // Runs after a failed assertion too, so a test that stops halfway still leaves the defaults
    // for the next one.
    void TearDown() override {
        // process() returns a reference, so this assignment replaces the settings of the whole
        // process.
        format::FormatSettings::process() = format::FormatSettings();
        db::Field::SetDisplayFormatter({});
        QueryFixture::TearDown();
    }
};

TEST_F(FieldNumbersTest, RefusalTellsHowToWriteTheNumber) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    try {
        q->FieldByName("VALOR").SetAsString("1.5");
        FAIL() << "accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8("'1.5' não é um valor numérico válido: use \",\" "
                                              "para os decimais e \".\" entre os milhares, "
                                              "como em 1.500,25"));
    }
}

// The edit text carries no thousands points; they come only from the mask. Without a mask the
// display text equals the edit text.
TEST_F(FieldNumbersTest, EditAndDisplayTextsUseTheSameSettingsAndReadBack) {
    // The module installs the number-mask formatter of the format settings.
    db::Field::SetDisplayFormatter(
        [](const QString& mask, double value) { return format::formatFloat(mask, value); });
    struct Case {
        double value;
        const char* editText;
        const char* masked;  // with "###,##0.00"
    };
    // The mask is written with comma and point in their fixed roles, and the settings choose the
    // characters that appear: 1234567.8 becomes 1.234.567,80. The sum 0.1 + 0.2 is slightly above
    // 0.3 as a double but shows 0,3, and 1.5e20 has an exponent in the edit text and all its
    // digits under the mask.
    const Case cases[] = {{1500.25, "1500,25", "1.500,25"},
                          {-0.5, "-0,5", "-0,50"},
                          {1234567.8, "1234567,8", "1.234.567,80"},
                          {0.1 + 0.2, "0,3", "0,30"},
                          {12, "12", "12,00"},
                          {1.5e20, "1,5E20", "150.000.000.000.000.000.000,00"}};
    auto q = itemQuery();
    q->Open();
    db::Field& valor = q->FieldByName("VALOR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editText);
        q->Edit();
        valor.SetAsFloat(c.value);
        // The round before left the two-decimal mask on this same field, so it is emptied before
        // the unmasked text is compared.
        valor.SetDisplayFormat(QString());
        EXPECT_EQ(valor.AsString(), QString::fromUtf8(c.editText));
        EXPECT_EQ(valor.DisplayText(), valor.AsString());
        valor.SetDisplayFormat(QStringLiteral("###,##0.00"));
        EXPECT_EQ(valor.DisplayText(), QString::fromUtf8(c.masked));

        // What the clerk sees, typed back, is the same number (to the 15
        // digits the text shows).
        const QString edit = valor.AsString();
        valor.SetAsString(edit);
        // Allows a few units in the last place: 0.1 + 0.2 comes back from "0,3" as 0.3, the
        // neighbouring double.
        EXPECT_DOUBLE_EQ(valor.AsFloat(), c.value);
        EXPECT_EQ(valor.AsString(), edit);
        // The mask is still set, so this text has thousands points and two decimals, and the field
        // must accept both.
        valor.SetAsString(valor.DisplayText());
        EXPECT_DOUBLE_EQ(valor.AsFloat(), std::round(c.value * 100) / 100);
        // Drops the edit so that the next round starts again from the stored row.
        q->Cancel();
    }
}

TEST_F(FieldNumbersTest, NumberIntoTextFieldAndTextIntoNumberFollowTheSettings) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    // A number put into a text field is turned into text by the settings, and AsFloat reads it by
    // the same ones. The text 2.5 is stored as it stands and fails only when asked for as a
    // number, since its point stands before a single digit.
    q->FieldByName("NOME").SetValue(1500.25);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "1500,25");
    EXPECT_EQ(q->FieldByName("NOME").AsFloat(), 1500.25);
    q->FieldByName("NOME").SetValue(QStringLiteral("2.5"));
    EXPECT_THROW(q->FieldByName("NOME").AsFloat(), db::Error);
}

TEST_F(FieldNumbersTest, OtherSettingsAreFollowedToo) {
    // A reference to the live settings: the two assignments take effect at once and last until
    // TearDown.
    format::FormatSettings& s = format::FormatSettings::process();
    s.thousandSeparator = ',';
    s.decimalSeparator = '.';
    auto q = itemQuery();
    q->Open();
    q->Edit();
    db::Field& valor = q->FieldByName("VALOR");
    EXPECT_EQ(valor.AsString(), "1.5");
    valor.SetAsString("1,500.25");
    EXPECT_EQ(valor.AsFloat(), 1500.25);
    EXPECT_EQ(valor.AsString(), "1500.25");
    // With the roles swapped the point starts the decimals, so the comma after it makes this text
    // invalid.
    EXPECT_THROW(valor.SetAsString("1.500,25"), db::Error);
}

}  // namespace
