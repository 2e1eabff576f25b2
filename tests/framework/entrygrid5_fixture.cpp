/*
 * Sets up what the base-window tests share: a scratch database with demo data and a few rows of
 * its own, the application and data module on top of it, and windows over the species groups.
 * SetUp builds from the connection upwards and publishes the data module through a global pointer;
 * TearDown takes it down in reverse. A test creates its windows in its own body and holds them in
 * FormPtr, so they are freed before TearDown removes what they work on. Each window fills itself
 * with the same set of controls, and errors routed to the application gather in one list for the
 * tests to check.
 */
#include "entrygrid5_fixture.h"

#include "host/ModuleQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace basetest {

// The struct holds plain pointers; the controls belong to the panel and the panel to the form, so
// they are valid only as long as the form lives. Qt's tab order follows the order of creation, so
// moving one of these blocks changes the order the Enter-key tests go through.
BodyControls BodyControls::Build(QWidget* form, db::DataSource* source) {
    BodyControls c;
    auto* panel = new ui::Panel(form, QStringLiteral("Panel_Body"));
    panel->SetAlign(ui::Align::Client);
    auto* box = new QVBoxLayout(panel);
    c.Edit1 = new QLineEdit(panel);
    c.Edit1->setObjectName(QStringLiteral("Edit1"));
    c.Memo1 = new QPlainTextEdit(panel);
    c.Memo1->setObjectName(QStringLiteral("Memo1"));
    c.View1 = new ui::ViewGrid(panel);
    c.View1->setObjectName(QStringLiteral("View1"));
    // A view column has a name of its own besides its field, so the two can differ; the data grid
    // below names its columns by the field alone.
    c.View1->AddColumn(QStringLiteral("View1ID"), QStringLiteral("Código"),
                       QStringLiteral("ID_GRUPO_ESPECIE"), 80);
    c.View1->AddColumn(QStringLiteral("View1DESCRICAO"), QStringLiteral("Descrição"),
                       QStringLiteral("DESCRICAO"), 200);
    c.View1->SetDataSource(source);
    c.Edit2 = new QLineEdit(panel);
    c.Edit2->setObjectName(QStringLiteral("Edit2"));
    c.DBGrid1 = new ui::DBGrid(panel);
    c.DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    c.DBGrid1->AddColumn(QStringLiteral("ID_GRUPO_ESPECIE"), QStringLiteral("Código"), 80);
    c.DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    // View and grid share one source, so sorting or filtering the query shows in both.
    c.DBGrid1->SetDataSource(source);
    c.DBGrid1->SetReadOnly(true);
    // The casts give the list a single element type, which the loop cannot deduce from mixed
    // pointer types. The layout repeats the order of creation, so the screen and the tab order
    // agree.
    for (QWidget* w : {static_cast<QWidget*>(c.Edit1), static_cast<QWidget*>(c.Memo1),
                       static_cast<QWidget*>(c.View1), static_cast<QWidget*>(c.Edit2),
                       static_cast<QWidget*>(c.DBGrid1)})
        box->addWidget(w);
    return c;
}

// Each entry is one line of the statement. The closing parenthesis stands alone at the end, so the
// lines the base adds apply to the outer select.
QStringList groupStatement() {
    return {QStringLiteral("SELECT * FROM ("),
            QStringLiteral("  SELECT ID_GRUPO_ESPECIE, DESCRICAO"),
            QStringLiteral("    FROM KORVA_PEC.GRUPO_ESPECIE"),
            QStringLiteral("   WHERE ID_GRUPO_ESPECIE >= :MINIMO"), QStringLiteral(")")};
}

TestListWindow::TestListWindow(QObject* owner, double minimo) : TF_EntryGrid5(owner) {
    SetCaption(QStringLiteral("Grupos de Espécie"));
    resize(640, 480);
    SetKeyPreview(true);
    MainTable->SetSQL(groupStatement());
    // Follows SetSQL because the parameter comes from the statement. With the default of 1 the
    // fixture's groups are all listed.
    MainTable->ParamByName("MINIMO").SetAsFloat(minimo);
    UPD_MainTable.DeleteSQL = {
        QStringLiteral("DELETE FROM KORVA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE = "
                       ":OLD_ID_GRUPO_ESPECIE")};
    body = BodyControls::Build(this, DS_MainTable);
    // The grid's title and the view's header take separate ways into the base, the second one
    // passing the view along with the column number.
    body.DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { CliqueTitulo(c); };
    body.View1->OnHeaderClick = [this](QObject*, int c) { CliqueTituloCxGrid(body.View1, c); };
    B_Novo->OnClick = [this](QObject*) { log << QStringLiteral("Novo"); };
}

// The entry is written after the base has returned, so a handler that throws leaves no trace in
// the log.
void TestListWindow::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    log << QStringLiteral("Altera");
}

void TestListWindow::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    log << QStringLiteral("Exclui");
}

// Logged in both cases, so an entry here proves the click but not that the dialog ran.
void TestListWindow::B_FiltroClick(QObject* Sender) {
    if (runBaseFilter) TF_EntryGrid5::B_FiltroClick(Sender);
    log << QStringLiteral("Filtro");
}

void TestListWindow::B_PrintClick(QObject* Sender) {
    TF_EntryGrid5::B_PrintClick(Sender);
    log << QStringLiteral("Imprime");
}

void TestListWindow::B_SairClick(QObject* Sender) {
    TF_EntryGrid5::B_SairClick(Sender);
    log << QStringLiteral("Sair");
}

TestSingleWindow::TestSingleWindow(QObject* owner) : TF_Single_Form5(owner) {
    SetCaption(QStringLiteral("Janela simples"));
    resize(640, 480);
    // The same statement as the list window, but the constructor only prepares the query and does
    // not open it.
    Q_Grupos = host::moduleQuery(this, QStringLiteral("Q_Grupos"), groupStatement());
    Q_Grupos->ParamByName("MINIMO").SetAsFloat(1);
    DS_Grupos = new db::DataSource(Q_Grupos, this);
    body = BodyControls::Build(this, DS_Grupos);
}

TestDetailWindow::TestDetailWindow(QObject* owner, db::DataSource* source) : TF_DetailGrid5(owner) {
    SetCaption(QStringLiteral("Grupo de Espécie"));
    // Built at once, the base's toolbar first: the tests reach the body
    // before the window shows.
    EnsureComponents();
    auto* fields = new ui::Panel(this, QStringLiteral("Panel_Campos"));
    // The fields take a strip of 30 pixels at the top, and the client-aligned body panel gets the
    // rest.
    fields->SetAlign(ui::Align::Top, 30);
    Edit_ID = new ui::DBEdit(fields);
    Edit_ID->setObjectName(QStringLiteral("Edit_ID"));
    Edit_ID->setGeometry(8, 4, 60, 21);
    // The source belongs to the caller and must outlive this window's use of it.
    Edit_ID->SetDataSource(source);
    Edit_ID->SetDataField(QStringLiteral("ID_GRUPO_ESPECIE"));
    Edit_Descricao = new ui::DBEdit(fields);
    Edit_Descricao->setObjectName(QStringLiteral("Edit_Descricao"));
    Edit_Descricao->setGeometry(76, 4, 200, 21);
    Edit_Descricao->SetDataSource(source);
    Edit_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    body = BodyControls::Build(this, source);
    // Names the description although the identifier field was created first and would otherwise
    // lead the tab order.
    FirstTabField = Edit_Descricao;
}

void TestDetailWindow::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    ++shows;
}

// A form is given back through Free and not through delete, so a FormPtr ends a window the way the
// platform layer does.
void FormFree::operator()(ui::Form* f) const {
    f->Free();
}

void BaseFormsFixture::SetUp() {
    // A failed ASSERT here skips the test's body, but TearDown still runs; it copes because
    // resetting an empty pointer does nothing.
    ASSERT_TRUE(dir.isValid());
    // No deployment file of the machine's user is read by the data module.
    qputenv("KORVA_SETTINGS", dir.filePath(QStringLiteral("none.ini")).toLocal8Bit());
    ASSERT_TRUE(database.isValid());
    conn = testsupport::createSuiteDatabase(database.path());
    suitedb::DemoOptions options;
    options.days = 1;
    options.companies = 1;
    // Leaves the bulletin table to the tests, which insert their own numbers from 1 on.
    options.generateBulletins = false;
    suitedb::generateDemo(*conn, options);
    // Of the three prohibition columns only NO_DELETE is 1, so this user may insert and change but
    // not delete.
    exec(QStringLiteral(
             "INSERT INTO USUARIO (NOME, NOME_COMPLETO, NO_INSERT, NO_UPDATE, "
             "NO_DELETE, CODIGO_EMPRESA_PADRAO) VALUES ('%1', 'Sem exclusão', 0, 0, 1, 1)")
             .arg(kNoDeleteUser));
    // Groups whose names sort otherwise than their identifiers.
    exec(QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (3, 'AVES')"));
    exec(QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (4, 'CAPRINOS')"));
    // The default user; a test that needs other rights logs in again on the same connection.
    login(suitedb::kDemoClerk);

    app = std::make_unique<ui::Application>();
    app->OnException = [this](QObject*, const std::exception& e) {
        // Database errors carry their text as a QString; any other exception only has what(), read
        // as UTF-8.
        if (auto* dbError = dynamic_cast<const db::Error*>(&e))
            errors << dbError->text();
        else
            errors << QString::fromUtf8(e.what());
    };
    dataModule = std::make_unique<TDataModule_Library>();
    // The module borrows the connection, which the fixture keeps owning.
    dataModule->Database1->Attach(conn.get());
    DataModule_Library = dataModule.get();
}

void BaseFormsFixture::TearDown() {
    // The global pointer goes first so that nothing reaches a dying module, and the connection
    // last because the module is attached to it.
    DataModule_Library = nullptr;
    dataModule.reset();
    app.reset();
    conn.reset();
}

void BaseFormsFixture::login(const QString& user) {
    suitedb::login(*conn, user);
}

}  // namespace basetest
