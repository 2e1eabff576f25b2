// Errors of the accounting posting: the error window lists the recorded
// inconsistencies instead of a message, and the recorded rows are cleared
// whatever happens.

#include "error_fixture.h"

#include "errorwindow/U_ProcessarContabilizacaoInconsistencia.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/db/Types.h"
#include "platform/format/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PdfReader.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace errortest {
namespace {

using ErroPtr = std::unique_ptr<AnsweredErrorWindow, ui::FormDeleter>;

// What the inconsistency window held when it was about to be shown.
struct Seen {
    // Counts the windows offered for showing; zero is the expected value when nothing was
    // recorded.
    int windows = 0;
    // Set when the window offered was not the inconsistency list, which means the posting's marker
    // was not recognised.
    bool errorWindow = false;
    QStringList documentos;  // DOCUMENTO of every grid row, in grid order
    QStringList descricoes;
    QString footer;
    QString empresa, periodo;
    // Whether the global pointer referred to this very window while it was being shown; the tests
    // expect it to be null again afterwards.
    bool globalSet = false;
};

// Stands in for the user. It copies everything out of the window at once, because Translate frees
// the list before it returns and the checks run after that. Any other kind of window is noted and
// answered with OK, so the test goes on to fail on its checks instead of crashing on a null cast.
int record(Seen& seen, ui::Form& w) {
    ++seen.windows;
    auto* janela = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&w);
    if (!janela) {
        seen.errorWindow = true;
        return ui::mrOk;
    }
    seen.globalSet = F_ProcessarContabilizacaoInconsistencia == janela;
    const QAbstractItemModel* model = janela->cxGrid1DBTableView1->View()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        // Columns 4 and 5 are DOCUMENTO and DESCRICAO in the column order that
        // InconsistencyWindowLayout checks; moving a column there means changing these indexes
        // too.
        seen.documentos << model->index(r, 4).data().toString();
        seen.descricoes << model->index(r, 5).data().toString();
    }
    seen.footer = janela->cxGrid1DBTableView1->FooterText(0);
    seen.empresa = janela->sEmpresaContabil;
    seen.periodo = janela->sPeriodoContabil;
    // The same result that closing the real list with Escape gives.
    return ui::mrCancel;
}

// The period is a single day, the database server's current date, written as both its start and
// its end.
QString serverPeriod() {
    const QString day = format::dateToStr(DataHoraServidor().date());
    return day + QStringLiteral(" a ") + day;
}

// One raw error text together with the state of the session when it arrives. The name becomes the
// suffix of the generated test's name, so it must be unique and made of letters, digits or
// underscores.
struct PathCase {
    const char* name;
    QString raw;
    int notes;        // inconsistencies noted by the failed posting
    bool ownCompany;  // a company current in the session, else none
};

class AccountingError : public ErrorWindowTest, public ::testing::WithParamInterface<PathCase> {};

// Runs the whole path: notes go into the session, an error text containing CTB_ONLINE reaches
// Translate, and the answer callback captures the list. The checks then cover what was shown, what
// was left untouched and what was cleaned up.
TEST_P(AccountingError, ListsRecordedRowsAndLeavesTheTableEmpty) {
    const PathCase& c = GetParam();
    // SetUp has logged in with a default company, so the case without one has to overwrite the
    // session value with 0. The notes still carry kEmpresa; what changes is the company text of
    // the window, which becomes "<Todas>".
    if (!c.ownCompany) conn->setSessionValue(suitedb::kSessionCompany, 0.0);
    // Longer than the 250 characters expected back below, so that the cut is exercised.
    const QString longText = QString(300, QLatin1Char('x'));
    // Noted out of order: the list is ordered by day, then species.
    const struct {
        // A case takes its notes from the front of this array: with 2 it uses NF 3 and NF 2, with
        // 3 it uses all of them. Sorted by day and then species, NF 1 and NF 2 share 5 March and
        // BOVINOS comes before SUINOS, which gives NF 1, NF 2, NF 3.
        QDate data;
        const char* especie;
        const char* documento;
    } notes[] = {{{2024, 3, 6}, "BOVINOS", "NF 3"},
                 {{2024, 3, 5}, "SUINOS", "NF 2"},
                 {{2024, 3, 5}, "BOVINOS", "NF 1"}};
    for (int i = 0; i < c.notes; ++i)
        noteInconsistency(kEmpresa, notes[i].data, 100 + i, notes[i].especie, notes[i].documento,
                          longText);

    // Declared before the window, because the callback held by the window refers to it.
    Seen seen;
    auto f =
        ErroPtr(ui::CreateForm<AnsweredErrorWindow>([&](ui::Form& w) { return record(seen, w); }));
    // Leftovers of an earlier error. This path must not touch them, since the list takes the place
    // of the message.
    f->sMensagemTecnica = QStringLiteral("erro anterior");
    f->Memo1->setPlainText(QStringLiteral("mensagem anterior"));
    f->Translate(nullptr, db::Error(c.raw));

    EXPECT_FALSE(seen.errorWindow);
    EXPECT_EQ(f->sMensagemTecnica, QStringLiteral("erro anterior"));
    EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("mensagem anterior"));
    // Checked before the early return, so it also covers the case in which nothing was noted.
    EXPECT_EQ(recordedRows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    if (c.notes == 0) {
        EXPECT_EQ(seen.windows, 0);
        return;
    }
    ASSERT_EQ(seen.windows, 1);
    EXPECT_TRUE(seen.globalSet);
    // The pattern "." keeps all three documents. With two notes, NF 3 and NF 2 were noted, so "NF
    // [23]" leaves NF 2 and NF 3 in sorted order.
    const QStringList expectedOrder = QStringList{"NF 1", "NF 2", "NF 3"}.filter(
        QRegularExpression(c.notes == 3 ? "." : "NF [23]"));
    EXPECT_EQ(seen.documentos, expectedOrder);
    for (const QString& d : seen.descricoes) EXPECT_EQ(d, QString(250, QLatin1Char('x')));
    EXPECT_EQ(seen.footer, QStringLiteral("Total:%1").arg(c.notes));
    // The company name is upper-cased except for the accented letter: "Frigorífico" becomes
    // "FRIGORíFICO" with a small í. The expected text has to keep that letter as it is.
    EXPECT_EQ(seen.empresa, c.ownCompany ? QStringLiteral("FRIGORíFICO KORVA DO SUL LTDA")
                                         : QStringLiteral("<Todas>"));
    EXPECT_EQ(seen.periodo, serverPeriod());
}

// The marker is found at the start of the text, inside a qualified name and at the end, so its
// position must not matter. The last case has the marker but no notes, and then no window may
// appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountingError,
    ::testing::Values(PathCase{"MarkerAtTheStart", "CTB_ONLINE: lançamento sem conta", 3, true},
                      PathCase{"MarkerInTheMiddle",
                               "ORA-20001: falha em KORVA_FIS.CTB_ONLINE linha 42", 2, true},
                      PathCase{"NoCompanyInTheSession",
                               "ORA-06512: at \"KORVA_FIS.CTB_ONLINE\", line 7", 2, false},
                      PathCase{"NothingRecordedShowsNothing", "ORA-20001: CTB_ONLINE", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure while the list is shown still frees the window and clears the
// recorded rows before it passes on.
TEST_F(ErrorWindowTest, FailureWhileShowingStillClearsAndFrees) {
    noteInconsistency(kEmpresa, {2024, 3, 5}, 1, "BOVINOS", "NF 1", "sem conta");
    noteInconsistency(kEmpresa, {2024, 3, 5}, 2, "BOVINOS", "NF 2", "sem conta");
    // A QPointer turns null when its object is destroyed, which lets the test see that the window
    // was freed without touching a dangling pointer.
    QPointer<ui::Form> shown;
    auto f = ErroPtr(ui::CreateForm<AnsweredErrorWindow>([&](ui::Form& w) -> int {
        shown = &w;
        throw db::Error(QStringLiteral("falha ao mostrar a lista"));
    }));
    // Caught by hand rather than with EXPECT_THROW, because the text matters: the caller must
    // receive the failure of the showing, not the CTB_ONLINE error that started it.
    try {
        f->Translate(nullptr, db::Error("CTB_ONLINE"));
        ADD_FAILURE() << "the failure did not pass on";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("falha ao mostrar a lista"));
    }
    // The counter goes up before the callback runs, so a showing that throws still counts as one.
    EXPECT_EQ(f->shownCount, 1);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(recordedRows(), 0);
}

// A failure while the list is prepared (the company's name cannot be read)
// does the same, and the window is never shown.
TEST_F(ErrorWindowTest, FailureWhilePreparingStillClears) {
    noteInconsistency(kEmpresa, {2024, 3, 5}, 1, "BOVINOS", "NF 1", "sem conta");
    // Dropped after SetUp has inserted the company and logged in, so the first code to miss the
    // table is the preparation of the list.
    conn->execute(QStringLiteral("DROP TABLE KORVA_FIS.EMPRESA"));
    auto f = ErroPtr(ui::CreateForm<AnsweredErrorWindow>([](ui::Form&) { return ui::mrOk; }));
    EXPECT_THROW(f->Translate(nullptr, db::Error("CTB_ONLINE")), db::Error);
    // Zero shows that the failure came before ShowWindowModal was reached.
    EXPECT_EQ(f->shownCount, 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(recordedRows(), 0);
}

// The list really shown modally: Escape closes it (the base window's Sair1),
// and the rows are gone afterwards.
TEST_F(ErrorWindowTest, ShownListClosesWithEscape) {
    noteInconsistency(kEmpresa, {2024, 3, 5}, 1, "BOVINOS", "NF 1", "sem conta");
    // Stays at -1 if the timer callback never ran, which sets that apart from a list with no rows.
    int rowsWhileShown = -1;
    bool active = false;
    int result = ui::mrNone;
    auto f = ErroPtr(ui::CreateForm<AnsweredErrorWindow>([&](ui::Form& w) {
        auto* janela = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&w);
        // Queued before ShowModal, which blocks until the window closes; the callback then runs
        // inside the modal event loop. Having the window as context drops the callback if the
        // window is destroyed first.
        QTimer::singleShot(0, &w, [&, janela] {
            if (!janela) return;
            rowsWhileShown = janela->cxGrid1DBTableView1->View()->model()->rowCount();
            // Shortcuts need an active window, so Escape is sent after the activation. The row
            // count is read earlier because the key closes the window.
            active = QTest::qWaitForWindowActive(janela);
            QTest::keyClick(janela->cxGrid1DBTableView1->View(), Qt::Key_Escape);
        });
        result = w.ShowModal();
        return result;
    }));
    // Must be running before Translate blocks. If Escape fails to close the list, the guard ends
    // it with mrAbort, and the checks on fired() and on the result both fail.
    HangGuard hang;
    f->Translate(nullptr, db::Error("CTB_ONLINE"));
    EXPECT_TRUE(active);
    EXPECT_FALSE(hang.fired());
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(rowsWhileShown, 1);
    EXPECT_EQ(recordedRows(), 0);
}

// Creates the window directly, without Translate and without notes. Its query is therefore open
// but empty, and the footer reads "Total:0".
TEST_F(ErrorWindowTest, InconsistencyWindowLayout) {
    auto janela = std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, ui::FormDeleter>(
        ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    EXPECT_EQ(janela->Caption(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(janela->size(), QSize(885, 560));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(janela->Q_Inconsistencia->Active());

    const QList<QWidget*> bar = janela->ToolBar1->Controls();
    // Positions are taken relative to B_Sair, so controls placed before it do not affect the
    // check. The bounds are asserted first because sair + 2 is used as an index: with B_Sair at 0
    // the bar needs at least three controls.
    const qsizetype sair = bar.indexOf(janela->B_Sair);
    ASSERT_GE(sair, 0);
    ASSERT_LT(sair + 2, bar.size());
    EXPECT_EQ(bar[sair + 1], janela->ToolButton1);
    EXPECT_EQ(bar[sair + 2], janela->B_Imprime);
    EXPECT_EQ(janela->B_Imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_EQ(janela->B_Imprime->Hint(), QStringLiteral("Imprimir o relatório"));

    const ui::ViewGrid* grid = janela->cxGrid1DBTableView1;
    EXPECT_EQ(grid->DataSource(), janela->DS_Inconsistencia);
    EXPECT_TRUE(grid->FooterVisible());
    const struct {
        const char* caption;
        const char* field;
        // 0 marks a column whose width is not checked.
        int width;
    } columns[] = {{"Empresa", "CODIGO_EMPRESA", 76},
                   {"Data", "DATA", 74},
                   {"Chave", "CHAVE", 69},
                   {"Espécie", "ESPECIE", 126},
                   {"Documento", "DOCUMENTO", 146},
                   {"Descrição", "DESCRICAO", 0}};
    ASSERT_EQ(grid->ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A column's name is the grid's name followed by the field, for example
        // cxGrid1DBTableView1DATA.
        EXPECT_EQ(grid->ColumnName(i), QStringLiteral("cxGrid1DBTableView1") + columns[i].field);
        EXPECT_EQ(grid->ColumnCaption(i), QString::fromUtf8(columns[i].caption));
        EXPECT_EQ(grid->ColumnFieldName(i), QString::fromUtf8(columns[i].field));
        EXPECT_EQ(grid->Model()
                      ->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole)
                      .value<Qt::Alignment>(),
                  Qt::AlignCenter);
        if (columns[i].width > 0) {
            EXPECT_EQ(grid->View()->columnWidth(i), columns[i].width);
        }
    }
    EXPECT_EQ(grid->FooterText(0), QStringLiteral("Total:0"));
}

// "&Imprime" prints the list on the printer chosen in the print dialog, the
// header filled from the window's texts and the long description wrapping.
TEST_F(ErrorWindowTest, PrintButtonPrintsTheListOnTheChosenPrinter) {
    noteInconsistency(kEmpresa, {2024, 3, 5}, 11, "BOVINOS", "NF 1", "sem conta contábil");
    // The phrase has 35 characters; eight of them without the last space make 279, enough to need
    // several lines in print.
    noteInconsistency(kEmpresa, {2024, 3, 6}, 12, "SUINOS", "NF 2",
                      QStringLiteral("conta inexistente para o histórico ").repeated(8).trimmed());
    // Translate is not used here, so the test records the session's notes itself. This has to
    // happen before the window is created, because its query is already open after creation.
    db::Query grava;
    host::onModuleDatabase(grava);
    grava.SetSQL(
        QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    grava.ExecSQL();
    auto janela = std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, ui::FormDeleter>(
        ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    EXPECT_EQ(janela->sEmpresaContabil, QStringLiteral("FRIGORíFICO KORVA DO SUL LTDA"));
    // Fixes the time of issue, so that the dump compared below is the same on every run.
    janela->Relatorio.IssuedAt = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 12));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("inconsistencias.pdf"));
    int dialogs = 0;
    // Takes the place of the print dialog: it directs the printer to a PDF file and returns true,
    // as if the user had accepted.
    report::setPrintDialog([&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    janela->B_Imprime->Click();
    // The handler refers to local variables of this test, so it is removed as soon as the click
    // has returned.
    report::setPrintDialog({});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(janela->pplbEmpresa->Text, janela->sEmpresaContabil);
    EXPECT_EQ(janela->pplbPeriodo->Text, janela->sPeriodoContabil);
    const reporttest::PdfText printed = reporttest::readPdf(pdf);
    EXPECT_EQ(printed.pageCount, 1);
    EXPECT_TRUE(printed.text.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(printed.text.contains(janela->sPeriodoContabil));
    EXPECT_TRUE(printed.text.contains(QStringLiteral("sem conta contábil")));

    // Lays the report out again from the window's data, so the golden comparison does not depend
    // on the PDF.
    const report::Document doc = report::layout(janela->Relatorio);
    ASSERT_EQ(doc.PageCount(), 1);
    report::renderPage(doc.pages.front(), 100)
        .save(testsupport::goldenOutputDir() + QStringLiteral("/inconsistency_list.png"));
    QString dump = report::dumpDocument(doc);
    // The period follows the server's date and would change the dump from day to day, so a fixed
    // word replaces it.
    dump.replace(janela->sPeriodoContabil, QStringLiteral("<período>"));
    testsupport::expectGolden(QStringLiteral("errorwindow/golden/inconsistency_list.txt"), dump);
}

}  // namespace
}  // namespace errortest
