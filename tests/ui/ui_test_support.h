#pragma once
// Shared pieces of the toolkit tests: a throw-away embedded database with a
// small table of items. Windows are made active with
// testsupport::activateWindow.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include "tests/support/EmbeddedDataBase.h"
#include "tests/support/ModalSteps.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

class DbFixture : public testsupport::EmbeddedDataBaseTest {
protected:
    void SetUp() override;

    // ITEM rows (ID 1..3: "um", "dois", "tres") ordered by ID, cached updates
    // through an update object.
    std::unique_ptr<db::Query> itemQuery();
    QString itemName(int id);

    db::UpdateSQL upd{
        {"UPDATE KORVA_PEC.ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID"},
        {"INSERT INTO KORVA_PEC.ITEM (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"},
        {"DELETE FROM KORVA_PEC.ITEM WHERE ID = :OLD_ID"}};
};

// The ITEM rows of itemQuery() open, with a data source over them and a
// window for the controls under test; freed window first.
class OpenItemsFixture : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        q = itemQuery();
        ds = std::make_unique<db::DataSource>(q.get());
        q->Open();
    }
    void TearDown() override {
        window.reset();
        ds.reset();
        q.reset();
        DbFixture::TearDown();
    }

    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> ds;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

}  // namespace uitest
