// Parameters: names read from the statement text, values kept across text
// changes, one value for a name used several times, null for unset ones.

#include "platform/db/ParamScan.h"
#include "query_fixture.h"

namespace {

// One statement text with the names the scanner should return, in order of first occurrence and in
// the spelling met first. The name also becomes the test's suffix, so it has to be unique and
// limited to letters, digits and underscores.
struct ScanCase {
    const char* name;
    const char* sql;
    QStringList expected;
};

class ParamScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParamScanTest, FindsTheParametersOfTheText) {
    EXPECT_EQ(db::detail::scanParamNames(QString::fromUtf8(GetParam().sql)), GetParam().expected);
}

// Names are compared without regard to case and listed once: ":B, :A, :b" gives B, A. A colon
// counts only when a name or number follows directly, so "::text", ":=" and a lone colon yield
// nothing. Quoted text and comments are skipped; the doubled quote in 'it''s :Y' does not end the
// string, so only Z is found there. An unterminated block comment reaches to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParamScanTest,
    ::testing::Values(
        ScanCase{"plain", "select * from t where a = :A and b=:b_2", {"A", "b_2"}},
        ScanCase{"repeated_any_case", "where x = :TIPO or :tipo = '0' or :Tipo is null", {"TIPO"}},
        ScanCase{"first_occurrence_order", ":B, :A, :b", {"B", "A"}},
        ScanCase{"in_string", "where a = ':X' and b = 'it''s :Y' and c = :Z", {"Z"}},
        ScanCase{"quoted_name", "select \"A:B\" from t where c = :C", {"C"}},
        ScanCase{"line_comment", "select 1 -- :NOT_ME\nfrom dual where :ME = 1", {"ME"}},
        ScanCase{"block_comment", "select /* :NOT :ME */ :YES from dual", {"YES"}},
        ScanCase{"cast_and_assign", "begin x := :V; y := a::text; end;", {"V"}},
        ScanCase{"positional", "values (:1, :2, :1)", {"1", "2"}},
        ScanCase{"oracle_name_chars", "where a = :ID$X and b = :N#1", {"ID$X", "N#1"}},
        ScanCase{"lone_colon", "select ': ' || :A from dual where 1 = 1 :", {"A"}},
        ScanCase{"unterminated_comment", "select :A /* :B", {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

using QueryParamsTest = dbtest::QueryFixture;

TEST_F(QueryParamsTest, ParameterThatKeepsItsNameKeepsValueAndType) {
    db::Query q;
    q.SetSQL("select * from t where a = :A and b = :B");
    q.ParamByName("a").SetAsDate(QDate(2024, 3, 1));
    q.ParamByName("B").SetAsString("x");
    // Replacing the text rebuilds the list from it. B is matched to :b in spite of the case and
    // keeps "x"; A no longer occurs and is dropped with its date; C is new and starts as an
    // untyped null.
    q.SetSQL(QStringList{"select * from t where b = :b", "and c = :C"});
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params(0).Value(), QVariant("x"));
    EXPECT_EQ(q.Params(0).DataType(), db::ParamType::String);
    EXPECT_TRUE(q.Params(1).IsNull());
    EXPECT_EQ(q.Params(1).DataType(), db::ParamType::Unknown);
    EXPECT_EQ(q.FindParam("A"), nullptr);
    EXPECT_THROW(q.ParamByName("A"), db::Error);
    // Appending scans the whole text again, so :a joins b and C as the third parameter.
    q.AddSQL("and d = :a");
    EXPECT_EQ(q.ParamCount(), 3);
}

TEST_F(QueryParamsTest, RepeatedParameterTakesOneValue) {
    auto q = query(
        "SELECT ID FROM KORVA_PEC.ITEM WHERE NVL(NOME,'P') = DECODE(:NOME, '0', NVL(NOME,'P'), "
        ":NOME) ORDER BY ID");
    // Both places in the DECODE are served by this single parameter. With "dois" the column is
    // compared with that text, giving row 2; with "0" it is compared with itself, giving all three
    // rows.
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName("nome").SetAsString("dois");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), 2);
    q->Close();
    q->ParamByName("NOME").SetAsString("0");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(QueryParamsTest, UnsetParameterBindsNull) {
    auto q =
        query("SELECT COUNT(*) N, NVL(:X, 'nulo') V FROM KORVA_PEC.ITEM WHERE VALOR IS NOT NULL");
    q->Open();
    // Row 3 has a null VALOR, which leaves two rows to count.
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("V").AsString(), "nulo");
}

// A bound text is a value like any other where nothing but the text fixes
// the type: the server has no type of its own for it there.
TEST_F(QueryParamsTest, BoundTextAsTheFirstArgumentOfNvl2) {
    auto q = query("SELECT NVL2(:X, 1, 2) N FROM DUAL");
    // NVL2 picks its second argument for a non-null value and its third for null, hence 1 for
    // "abc" and 2 for the empty QVariant.
    for (const auto& [value, expected] : {std::pair{QVariant("abc"), 1}, {QVariant(), 2}}) {
        // On the first pass the query is not open yet, so Close has to accept that.
        q->Close();
        q->ParamByName("X").SetValue(value);
        q->Open();
        EXPECT_EQ(q->FieldByName("N").AsInteger(), expected) << value.toString().toStdString();
    }
}

// A cleared parameter of a type, or a blank date, is a null of that type
// wherever it stands, also where only a later place fixes its type.
TEST_F(QueryParamsTest, ClearedTypedParameterIsANullOfItsType) {
    // A null parameter switches its own condition off. The first :V and :D stand before IS NULL,
    // where nothing gives them a type; only the later comparison with a column does.
    auto q = query(
        "SELECT ID FROM KORVA_PEC.ITEM WHERE (:V IS NULL OR VALOR = :V) "
        "AND (:D IS NULL OR DATA = :D) ORDER BY ID");
    // Opens and closes the query on each call, so every result reflects the parameter values set
    // just before.
    auto ids = [&] {
        q->Open();
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("ID").AsString();
        q->Close();
        return out.join(u',');
    };
    q->ParamByName("V").SetAsFloat(2.5);
    // An invalid QDate is bound as null, so only V filters and 2.5 finds row 2.
    q->ParamByName("D").SetAsDate(QDate());
    EXPECT_EQ(ids(), "2");
    q->ParamByName("V").Clear();
    // This is the date stored in row 1, the only row that has one.
    q->ParamByName("D").SetAsDate(QDate(2024, 2, 1));
    EXPECT_EQ(ids(), "1");
    q->ParamByName("D").Clear();
    EXPECT_EQ(ids(), "1,2,3");
}

TEST_F(QueryParamsTest, ExecSqlWithTypedParametersAndRowsAffected) {
    auto q = query("UPDATE KORVA_PEC.ITEM SET VALOR = :V, DATA = :D WHERE ID >= :ID");
    q->ParamByName("V").SetAsFloat(9.25);
    q->ParamByName("D").SetAsDate(QDate(2024, 5, 6));
    q->ParamByName("ID").SetAsInteger(2);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 2);
    EXPECT_EQ(items(), (QStringList{"1|um|1.5", "2|dois|9.25", "3|tres|9.25"}));
    auto check = query("SELECT DATA FROM KORVA_PEC.ITEM WHERE ID = 3");
    check->Open();
    // A date bound without a time comes back as midnight of that day.
    EXPECT_EQ(check->FieldByName("DATA").AsDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    // A second run with a new value reuses the statement.
    q->ParamByName("V").SetAsFloat(1);
    // D is not set again and keeps its value from the first run; ID >= 3 now reaches one row.
    q->ParamByName("ID").SetAsInteger(3);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
    EXPECT_EQ(items().last(), "3|tres|1");
}

TEST_F(QueryParamsTest, DatabaseErrorKeepsTheDatabaseWords) {
    auto q = query("SELECT NADA FROM KORVA_PEC.NAO_EXISTE");
    try {
        q->Open();
        FAIL() << "no error";
    } catch (const db::Error& e) {
        // Only the table name is looked for, in any case, so the rest of the message may vary.
        EXPECT_TRUE(e.text().contains("NAO_EXISTE", Qt::CaseInsensitive)) << e.text().toStdString();
    }
    EXPECT_FALSE(q->Active());
}

TEST_F(QueryParamsTest, OpenOfAStatementWithoutColumnsFailsWithoutRunningIt) {
    auto q = query("DELETE FROM KORVA_PEC.ITEM");
    EXPECT_THROW(q->Open(), db::Error);
    EXPECT_FALSE(q->Active());
    // Had Open executed the DELETE before noticing that it returns no columns, the table would be
    // empty here.
    EXPECT_EQ(items().size(), 3);
}

}  // namespace
