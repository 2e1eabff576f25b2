/*
 * Creates and fills a small table before each test, then hands out an editable query and a direct
 * lookup on it.
 */
#include "ui_test_support.h"

namespace uitest {

void DbFixture::SetUp() {
    // If the base setup fails, this returns before any SQL runs.
    ASSERT_NO_FATAL_FAILURE(EmbeddedDataBaseTest::SetUp());
    exec("CREATE TABLE KORVA_PEC.ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (1, 'um', 1.5)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (2, 'dois', 2.5)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (3, 'tres', NULL)");
}

std::unique_ptr<db::Query> DbFixture::itemQuery() {
    auto q = query(QStringLiteral("SELECT ID, NOME, VALOR FROM KORVA_PEC.ITEM ORDER BY ID"));
    q->CachedUpdates = true;
    // Points into the fixture, so the query must not outlive it.
    q->UpdateObject = &upd;
    return q;
}

QString DbFixture::itemName(int id) {
    // Asks the database itself, so edits still cached in a query do not show.
    return conn
        ->scalar(QStringLiteral("SELECT NOME FROM KORVA_PEC.ITEM WHERE ID = :ID"), {{"ID", id}})
        .toString();
}

}  // namespace uitest
