#include "ui_test_support.h"

#include "tests/support/EmbeddedDataBase.h"

#include <QApplication>
#include <QTest>

namespace uitest {

void DbFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    auto created = testsupport::createEmbeddedDataBase(dir.path());
    conn = std::move(created.connection);
    database = std::move(created.database);
    exec("CREATE TABLE KORVA_PEC.ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (1, 'um', 1.5)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (2, 'dois', 2.5)");
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (3, 'tres', NULL)");
}

void DbFixture::TearDown() {
    database.reset();
    conn.reset();
}

std::unique_ptr<db::Query> DbFixture::query(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

std::unique_ptr<db::Query> DbFixture::itemQuery() {
    auto q = query(QStringLiteral("SELECT ID, NOME, VALOR FROM KORVA_PEC.ITEM ORDER BY ID"));
    q->CachedUpdates = true;
    q->UpdateObject = &upd;
    return q;
}

QString DbFixture::itemName(int id) {
    return conn
        ->scalar(QStringLiteral("SELECT NOME FROM KORVA_PEC.ITEM WHERE ID = :ID"), {{"ID", id}})
        .toString();
}

}  // namespace uitest
