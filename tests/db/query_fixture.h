#pragma once
// A throw-away embedded database with the connection "Data_Base" attached,
// and a small table of items to read and change.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Location.h"
#include "platform/db/sqlite/Embedded.h"
#include "tests/support/EmbeddedDataBase.h"

#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

class QueryFixture : public testsupport::EmbeddedDataBaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EmbeddedDataBaseTest::SetUp());
        exec(
            "CREATE TABLE KORVA_PEC.ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30) UNIQUE, "
            "VALOR NUMBER, DATA DATE)");
        exec(
            "INSERT INTO KORVA_PEC.ITEM VALUES (1, 'um', 1.5, TO_DATE('01/02/2024','DD/MM/YYYY'))");
        exec("INSERT INTO KORVA_PEC.ITEM VALUES (2, 'dois', 2.5, NULL)");
        exec("INSERT INTO KORVA_PEC.ITEM VALUES (3, 'tres', NULL, NULL)");
    }
    // Rows of the item table as "ID|NOME|VALOR" lines, by ID.
    QStringList items() {
        QStringList out;
        for (const QVariantList& r :
             conn->select(QStringLiteral("SELECT ID, NOME, VALOR FROM KORVA_PEC.ITEM ORDER BY ID")))
            out << QStringLiteral("%1|%2|%3")
                       .arg(r[0].toDouble())
                       .arg(r[1].toString())
                       .arg(r[2].isNull() ? QStringLiteral("-") : QString::number(r[2].toDouble()));
        return out;
    }
    // The item list with its update object, cached or not.
    std::unique_ptr<db::Query> itemQuery(bool cached = true) {
        auto q =
            query(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_PEC.ITEM ORDER BY ID"));
        q->CachedUpdates = cached;
        q->UpdateObject = &upd;
        return q;
    }

    // The WHERE clauses use :OLD_ID, the key before the edit, so changing ID 1 to 10 still finds
    // row 1.
    db::UpdateSQL upd{
        {"UPDATE KORVA_PEC.ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA",
         "WHERE ID = :OLD_ID"},
        {"INSERT INTO KORVA_PEC.ITEM (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)"},
        {"DELETE FROM KORVA_PEC.ITEM WHERE ID = :OLD_ID"}};
};

}  // namespace dbtest
