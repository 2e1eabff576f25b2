// Reading a result: field kinds, navigation with Eof/Bof, Locate.

#include "query_fixture.h"

namespace {

using QueryNavigationTest = dbtest::QueryFixture;

TEST_F(QueryNavigationTest, FieldsComeInOrderWithTheirKinds) {
    // Besides plain columns this selects a computed number, a bare NULL and a concatenation, whose
    // kinds cannot be copied from a table column.
    auto q = query(
        "SELECT ID, NOME, VALOR, DATA, VALOR * 2 DOBRO, NULL NADA, 'x' || NOME TEXTO "
        "FROM KORVA_PEC.ITEM ORDER BY ID");
    q->Open();
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->FieldNames(),
              (QStringList{"ID", "NOME", "VALOR", "DATA", "DOBRO", "NADA", "TEXTO"}));
    // Field names are looked up without regard to case.
    EXPECT_EQ(q->FieldByName("id").Kind(), db::FieldKind::Float);
    EXPECT_EQ(q->FieldByName("NOME").Kind(), db::FieldKind::String);
    EXPECT_EQ(q->FieldByName("DATA").Kind(), db::FieldKind::DateTime);
    EXPECT_EQ(q->FieldByName("DOBRO").Kind(), db::FieldKind::Float);
    // A bare NULL carries no type of its own and is reported as a string field.
    EXPECT_EQ(q->FieldByName("NADA").Kind(), db::FieldKind::String);
    EXPECT_EQ(q->FieldByName("TEXTO").Kind(), db::FieldKind::String);
    // Numbers arrive as double even when the column holds whole values.
    EXPECT_EQ(q->FieldByName("ID").Value().typeId(), QMetaType::Double);
    EXPECT_EQ(q->FieldByName("DOBRO").AsFloat(), 3.0);
    EXPECT_EQ(q->FieldByName("DATA").AsDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(q->Fields(1).Index(), 1);
    EXPECT_EQ(q->Fields(1).DataSet(), q.get());
    // FindField answers an unknown name with a null pointer, for callers that want to test for a
    // field; FieldByName throws.
    EXPECT_EQ(q->FindField("NAO_HA"), nullptr);
    EXPECT_THROW(q->FieldByName("NAO_HA"), db::Error);
}

// One navigation step and where it must leave the query.
struct NavStep {
    const char* op;
    int recNo;
    bool eof;
    bool bof;
};

// Turns a step's name into the call. It returns void because FAIL() needs that; FAIL() leaves this
// function alone, so the caller's loop goes on to its checks.
void apply(db::Query& q, const std::string& op) {
    if (op == "First")
        q.First();
    else if (op == "Last")
        q.Last();
    else if (op == "Next")
        q.Next();
    else if (op == "Prior")
        q.Prior();
    else if (op == "MoveBy+5")
        q.MoveBy(5);
    else if (op == "MoveBy-1")
        q.MoveBy(-1);
    else if (op == "RecNo2")
        q.SetRecNo(2);
    else
        FAIL() << op;
}

TEST_F(QueryNavigationTest, NavigationFollowsEofAndBof) {
    // The steps run on one query and each starts where the one before ended, so their order
    // matters. Arriving at row 3 with Next leaves Eof false; the next attempt to move past it sets
    // Eof and stays on row 3. Prior then goes to row 2, not back to row 3. Last and First set
    // their flag at once, and MoveBy(5) from row 2 stops at row 3 with Eof set.
    const std::vector<NavStep> steps{
        {"Next", 2, false, false},    {"Next", 3, false, false},  {"Next", 3, true, false},
        {"Next", 3, true, false},     {"Prior", 2, false, false}, {"Prior", 1, false, false},
        {"Prior", 1, false, true},    {"Last", 3, true, false},   {"MoveBy-1", 2, false, false},
        {"MoveBy+5", 3, true, false}, {"First", 1, false, true},  {"RecNo2", 2, false, false},
    };
    auto q = query("SELECT ID FROM KORVA_PEC.ITEM ORDER BY ID");
    q->Open();
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    for (const NavStep& s : steps) {
        apply(*q, s.op);
        EXPECT_EQ(q->RecNo(), s.recNo) << s.op;
        EXPECT_EQ(q->Eof(), s.eof) << s.op;
        EXPECT_EQ(q->Bof(), s.bof) << s.op;
        // The rows are sorted by ID, which runs from 1 to 3, so the ID must equal the record
        // number. This checks that the field values moved along with the cursor.
        EXPECT_EQ(q->FieldByName("ID").AsInteger(), s.recNo) << s.op;
    }
}

TEST_F(QueryNavigationTest, ReadingLoopVisitsEveryRowOnce) {
    auto q = query("SELECT ID FROM KORVA_PEC.ITEM ORDER BY ID DESC");
    q->Open();
    QList<int> seen;
    // The loop relies on Eof staying false while the last row is current. Were it set on arrival,
    // the row with ID 1 would be skipped.
    while (!q->Eof()) {
        seen << q->FieldByName("ID").AsInteger();
        q->Next();
    }
    EXPECT_EQ(seen, (QList<int>{3, 2, 1}));
}

TEST_F(QueryNavigationTest, EmptyResult) {
    auto q = query("SELECT ID, NOME FROM KORVA_PEC.ITEM WHERE 1 = 0");
    // The condition is never true, so the query opens with its columns known but without a row.
    // Both ends are reported at once, the record number is 0 and fields read as null or empty
    // text.
    q->Open();
    EXPECT_TRUE(q->Active());
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 0);
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_EQ(q->FieldCount(), 2);
    EXPECT_TRUE(q->FieldByName("ID").IsNull());
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "");
    // Moving in an empty result is harmless, whereas deleting without a current row is an error.
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_THROW(q->Delete(), db::Error);
}

struct LocateCase {
    const char* name;
    QStringList fields;
    QVariantList values;
    int expectedId;  // 0: not found, stays on the row it was
};

class LocateTest : public dbtest::QueryFixture, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateTest, FindsTheFirstMatchingRowOrStaysPut) {
    auto q = query("SELECT ID, NOME, VALOR, DATA FROM KORVA_PEC.ITEM ORDER BY ID");
    q->Open();
    // Starting in the middle lets a match lie before or after the current row: VALOR 1.5 is found
    // on row 1, so the search does not merely run forward.
    q->SetRecNo(2);
    int scrolls = 0;
    // Installed after SetRecNo so that the move to the starting row is not counted.
    q->AfterScroll = [&](db::Query&) { ++scrolls; };
    const LocateCase& c = GetParam();
    const bool found = q->Locate(c.fields, c.values);
    EXPECT_EQ(found, c.expectedId != 0);
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), found ? c.expectedId : 2);
    // A match counts as one scroll even when it is the current row, as in "two_fields"; a failed
    // search fires nothing.
    EXPECT_EQ(scrolls, found ? 1 : 0);
}

// Values are compared across types: the int 3 matches a number held as double, and a plain date
// matches the same day at midnight. A null matches a null, unlike "=" in SQL. Case counts in text
// but not in field names, and with two fields both must match on the same row.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateTest,
    ::testing::Values(LocateCase{"number_as_int", {"ID"}, {3}, 3},
                      LocateCase{"number_as_double", {"VALOR"}, {1.5}, 1},
                      LocateCase{"text_exact", {"NOME"}, {"tres"}, 3},
                      LocateCase{"text_case_matters", {"NOME"}, {"TRES"}, 0},
                      LocateCase{"null_value", {"VALOR"}, {QVariant()}, 3},
                      LocateCase{"date", {"DATA"}, {QDate(2024, 2, 1)}, 1},
                      LocateCase{"two_fields", {"nome", "valor"}, {"dois", 2.5}, 2},
                      LocateCase{"two_fields_no_match", {"NOME", "VALOR"}, {"dois", 1.5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryNavigationTest, LocateOnUnknownFieldFails) {
    auto q = query("SELECT ID FROM KORVA_PEC.ITEM");
    q->Open();
    // An unknown field is an error, not a search that finds nothing.
    EXPECT_THROW(q->Locate("NADA", 1), db::Error);
}

TEST_F(QueryNavigationTest, ChangingTheTextClosesAndReopenKeepsParameters) {
    auto q = query("SELECT ID FROM KORVA_PEC.ITEM WHERE ID > :ID");
    q->ParamByName("ID").SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    // Adding text closes the query but keeps the value 1 for :ID, so rows 2 and 3 come back, now
    // with 3 first.
    q->AddSQL("ORDER BY ID DESC");
    EXPECT_FALSE(q->Active());
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), 3);
    q->Open();  // no-op while active
    EXPECT_EQ(q->RecNo(), 1);
}

}  // namespace
