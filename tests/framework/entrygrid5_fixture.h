#pragma once
// Shared pieces of the base-window tests: the suite database with its demo
// users, the data module attached to it, an application object that
// collects routed errors, a list window over the species groups and a plain
// window with one control of every kind of the Enter-key rule.

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "framework/C_Form5.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScratchDatabase.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace ui {
class DBEdit;
class DBGrid;
class ViewGrid;
}  // namespace ui

namespace basetest {

// A user with every right but deleting, besides the demo's clerk and viewer.
inline const QString kNoDeleteUser = QStringLiteral("semexclusao");

// The controls of the Enter-key rule, in tab order: Edit1, Memo1, View1 (a
// grid-suite view), Edit2, DBGrid1 (a data grid of two columns,
// ID_GRUPO_ESPECIE and DESCRICAO). Built into a client-aligned panel.
struct BodyControls {
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    ui::ViewGrid* View1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    static BodyControls Build(QWidget* form, db::DataSource* source);
};

// The species groups, with an outer select that the base's sorting and
// filtering extend; MINIMO bounds the group identifier from below.
QStringList groupStatement();

// A list window as a subclass builds one: statement, grid with title click,
// view with header click, B_Novo handler, key preview. Its handlers log
// their runs after running the base.
class TestListWindow : public TF_EntryGrid5 {
public:
    explicit TestListWindow(QObject* owner = nullptr, double minimo = 1);

    BodyControls body;
    QStringList log;
    bool runBaseFilter = false;  // B_FiltroClick runs the dialog only when set
    int printed = 0;

    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_FiltroClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;

protected:
    void PrintListing() override { ++printed; }
};

// A plain window with the same controls over its own query.
class TestSingleWindow : public TF_Single_Form5 {
public:
    explicit TestSingleWindow(QObject* owner = nullptr);
    db::Query* Q_Grupos = nullptr;
    db::DataSource* DS_Grupos = nullptr;
    BodyControls body;
};

// A record editor of the species groups of a list window: the group's two
// fields above the controls of the Enter-key rule, all bound to the owner's
// data source. It counts the runs of its show handler.
class TestDetailWindow : public TF_DetailGrid5 {
public:
    TestDetailWindow(QObject* owner, db::DataSource* source);
    ui::DBEdit* Edit_ID = nullptr;         // ID_GRUPO_ESPECIE
    ui::DBEdit* Edit_Descricao = nullptr;  // DESCRICAO; the first control
    BodyControls body;
    int shows = 0;

protected:
    void FormShow(QObject* Sender) override;
};

struct FormFree {
    void operator()(ui::Form* f) const;
};
template <class T>
using FormPtr = std::unique_ptr<T, FormFree>;

class BaseFormsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void login(const QString& user);
    void exec(const QString& sql) { conn->execute(sql); }
    template <class T, class... A>
    FormPtr<T> create(A&&... args) {
        return FormPtr<T>(ui::CreateForm<T>(std::forward<A>(args)...));
    }

    QTemporaryDir dir;  // the test's files: exports, the (absent) deployment settings
    testsupport::ScratchDatabase database;  // on the server on a server run
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<TDataModule_Library> dataModule;
    QStringList errors;  // texts routed to the application's handler
};

}  // namespace basetest
