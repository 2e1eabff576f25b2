// "Imprimir &Boletim" and "&Imprime" of the list window on the demo
// database: the form chosen by "Imprime Layout Formulário", the report lines
// made at the first printout only, and the refusal of an empty list.

#include "printing/BulletinTextPrintout.h"
#include "bulletin_fixture.h"
#include "framework/U_Preview.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/TextPrinter.h"
#include "tests/support/ModalSteps.h"

using testsupport::whenReady;

namespace {

class PrintoutWindowTest : public BulletinWindowTest {
protected:
    // The list on yesterday's own-slaughter bulletins, at the first.
    void listYesterday() {
        show();
        window->RadioGroup1->SetItemIndex(0);
        window->DorvikDateTimeEdit1->SetDate(yesterday());
        window->DorvikDateTimeEdit2->SetDate(yesterday());
        window->B_Localiza->Click();
        ASSERT_FALSE(window->MainTable->IsEmpty());
        window->MainTable->First();
    }
    void execute(const QString& sql, const QVariantMap& params) {
        suite.connection().execute(sql, params);
    }
    double currentId() { return window->MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat(); }
    double lines(double id) {
        return count(
            "SELECT COUNT(*) FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID",
            {{"ID", id}});
    }
    // Prints through the button with the preview answered: its page count.
    int previewPages() {
        int pages = -1;
        whenReady(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* p = qobject_cast<TF_Preview*>(w); p && p->isVisible() && p->InModal())
                        return true;
                return false;
            },
            [&pages] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* p = qobject_cast<TF_Preview*>(w); p && p->isVisible()) {
                        pages = p->ppViewer1->PageCount();
                        p->B_Sair->Click();
                    }
            },
            window);
        window->B_ImprimeBoletim->Click();
        return pages;
    }
};

}  // namespace

TEST_F(PrintoutWindowTest, AnEmptyListRefusesToPrint) {
    show();
    window->DorvikDateTimeEdit1->SetDate(today().addDays(30));
    window->DorvikDateTimeEdit2->SetDate(today().addDays(30));
    window->B_Localiza->Click();
    ASSERT_TRUE(window->MainTable->IsEmpty());
    for (bool form : {true, false}) {
        window->CheckBox1->SetChecked(form);
        ui::MessageBoxScript script;
        window->B_ImprimeBoletim->Click();
        window->B_PrintClick(window);
        EXPECT_EQ(script.texts(),
                  QStringList(2, QStringLiteral("Não há boletim na lista para imprimir.")));
    }
}

TEST_F(PrintoutWindowTest, FormLayoutShowsThePreviewAndMakesTheLinesOnce) {
    listYesterday();
    const double id = currentId();
    execute("DELETE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID", {{"ID", id}});
    ASSERT_TRUE(window->CheckBox1->Checked());  // ticked by default
    EXPECT_EQ(previewPages(), 2);               // company 1: the full bulletin
    const double made = lines(id);
    EXPECT_GT(made, 0);
    // A correction stays: the lines are not made again.
    execute("UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = 999 WHERE ID_BOLETIM_ABATE = :ID",
            {{"ID", id}});
    EXPECT_EQ(previewPages(), 2);
    EXPECT_EQ(lines(id), made);
    EXPECT_EQ(count("SELECT MIN(QUANTIDADE) FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                    "ID_BOLETIM_ABATE = :ID",
                    {{"ID", id}}),
              999);
}

// Text mode prints through the window's RDprint1 what the printout prints
// without the window (as korva-print does) for the same bulletin.
TEST_F(PrintoutWindowTest, TextModeThroughRDprint1MatchesThePrintoutWithoutTheWindow) {
    listYesterday();
    window->CheckBox1->SetChecked(false);
    window->RDprint1->MostrarProgresso = false;
    textprint::Document fromWindow;
    window->RDprint1->OnFechar = [&](const textprint::Document& d) { fromWindow = d; };
    window->B_ImprimeBoletim->Click();
    ASSERT_GE(fromWindow.pages.size(), 2);
    EXPECT_EQ(fromWindow.settings.TamanhoQteLinhas, 72);
    // The day's purchases fill the first lines of the upper block.
    const textprint::PageGrid sheet(fromWindow.pages[0], 80);
    EXPECT_FALSE(sheet.text(29).trimmed().isEmpty())
        << textprint::gridDump(fromWindow).toStdString();

    const textprint::Document alone = printing::textDocumentOf(
        printing::loadBulletinModel(printing::bulletinKey(currentId(), 1)));
    EXPECT_EQ(textprint::gridDump(alone), textprint::gridDump(fromWindow));
}
