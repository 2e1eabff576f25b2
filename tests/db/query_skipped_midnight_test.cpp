// Dates of a day whose midnight the local clock skipped (Brazil's summer
// time began at midnight until 2019) go in and come out as written: bound as
// parameters, stored, compared by TRUNC, typed into a field and shown.

#include "platform/format/WallClock.h"
#include "query_fixture.h"
#include "tests/support/LocalZone.h"

namespace {

const QDate kSkipped = testsupport::saoPauloSkippedDay();  // 23:59:59, then 01:00

class SkippedMidnightTest : public dbtest::QueryFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::clockSkipsMidnightOf(kSkipped));
        ASSERT_NO_FATAL_FAILURE(QueryFixture::SetUp());
    }
    // TO_CHAR of the row's DATA, as the database holds it.
    QString stored(int id) {
        auto q = query(
            "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_PEC.ITEM WHERE ID = :ID");
        q->ParamByName("ID").SetAsInteger(id);
        q->Open();
        return q->Fields(0).AsString();
    }
    testsupport::LocalZone zone{testsupport::kSaoPaulo};
};

TEST_F(SkippedMidnightTest, BoundDatesAreStoredAndFoundAsWritten) {
    auto insert = query("INSERT INTO KORVA_PEC.ITEM (ID, NOME, DATA) VALUES (:ID, :NOME, :DATA)");
    auto add = [&](int id, const std::function<void(db::Param&)>& bind) {
        insert->ParamByName("ID").SetAsInteger(id);
        insert->ParamByName("NOME").SetAsString(QString::number(id));
        bind(insert->ParamByName("DATA"));
        insert->ExecSQL();
    };
    add(10, [](db::Param& p) { p.SetAsDate(kSkipped); });
    add(11, [](db::Param& p) { p.SetAsDateTime(format::wallClock(kSkipped, QTime(0, 30))); });
    add(12, [](db::Param& p) { p.SetValue(kSkipped); });  // a date box's value, no type
    EXPECT_EQ(stored(10), "04/11/2018 00:00:00");
    EXPECT_EQ(stored(11), "04/11/2018 00:30:00");
    EXPECT_EQ(stored(12), "04/11/2018 00:00:00");

    auto day = query(
        "SELECT ID, DATA FROM KORVA_PEC.ITEM WHERE TRUNC(DATA) = :DIA AND DATA <= :ATE ORDER BY "
        "ID");
    day->ParamByName("DIA").SetAsDate(kSkipped);
    day->ParamByName("ATE").SetAsDateTime(format::wallClock(kSkipped, QTime(0, 30)));
    day->Open();
    QStringList shown;
    for (; !day->Eof(); day->Next()) {
        const QDateTime t = day->FieldByName("DATA").AsDateTime();
        EXPECT_TRUE(t.isValid());
        EXPECT_EQ(t.date(), kSkipped);
        shown << day->FieldByName("ID").AsString() + u'=' + day->FieldByName("DATA").DisplayText();
    }
    EXPECT_EQ(shown, QStringList({"10=04/11/2018", "11=04/11/2018 00:30:00", "12=04/11/2018"}));
}

TEST_F(SkippedMidnightTest, ADateTypedIntoAFieldIsTaken) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName("DATA").SetAsString("04/11/2018");
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("DATA").SetAsString("04/11/2018 00:45:00");
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(stored(1), "04/11/2018 00:00:00");
    EXPECT_EQ(stored(2), "04/11/2018 00:45:00");
}

}  // namespace
