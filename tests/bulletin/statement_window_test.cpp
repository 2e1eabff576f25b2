// "Imprimir &Demonstrativo" in the bulletin list window: the form the check
// box "Imprime Layout Formulário" chooses, the preview of the drawn form,
// an empty list, and the statement's rows released when the window closes.

#include "platform/ui/MessageDlg.h"
#include "statement_fixture.h"
#include "tests/support/PreviewSeen.h"

namespace {

using namespace statementfixture;

class StatementWindowTest : public StatementTest {};

TEST_F(StatementWindowTest, ClearedCheckBoxPrintsTheTextForm) {
    craftRunDay();
    showOn(kDayRun, kDayRun, 9002);
    window->CheckBox1->SetChecked(false);
    window->B_ImprimeDemonstrativo->Click();
    ASSERT_EQ(printed.pages.size(), 1);
    EXPECT_EQ(printed.settings.TamanhoQteColunas, 215);
    EXPECT_EQ(printed.settings.TamanhoQteLinhas, 50);
    EXPECT_EQ(printed.settings.FonteTamanhoPadrao, textprint::TamanhoFonte::S17cpp);
    EXPECT_EQ(printed.settings.Orientacao, textprint::TOrientacao::poLandscape);
    // Like the drawn form, the text form prints the stored lines: its first
    // printout has the package fill them.
    EXPECT_EQ(suite.connection()
                  .scalar("SELECT COUNT(*) FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                          "ID_BOLETIM_ABATE = 9002")
                  .toDouble(),
              2);
}

TEST_F(StatementWindowTest, TickedCheckBoxShowsTheDrawnFormInThePreview) {
    craftRunDay();
    showOn(kDayRun, kDayRun, 9002);
    ASSERT_TRUE(window->CheckBox1->Checked());
    testsupport::PreviewSeen seen;
    testsupport::readPreviewWhenShown(seen, window);
    window->B_ImprimeDemonstrativo->Click();
    EXPECT_EQ(seen.caption, "Demonstrativo de Crédito do ICMS");
    EXPECT_EQ(seen.pages, 1);
    EXPECT_TRUE(seen.text.contains("ANEXO AO BOLETIM DE ABATE"));
    EXPECT_TRUE(seen.text.contains("101 a 103 e 105"));
    EXPECT_TRUE(seen.text.contains("5.740,00"));
    EXPECT_TRUE(seen.text.contains("002/2025"));
    EXPECT_EQ(suite.connection()
                  .scalar("SELECT COUNT(*) FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                          "ID_BOLETIM_ABATE = 9002")
                  .toDouble(),
              2);
}

TEST_F(StatementWindowTest, AnEmptyListIsToldAndPrintsNothing) {
    showOn(kDayRun, kDayRun, 0);  // no bulletin that day yet
    window->CheckBox1->SetChecked(false);
    ui::MessageBoxScript script;
    window->B_ImprimeDemonstrativo->Click();
    EXPECT_EQ(script.texts(),
              QStringList{"Não há boletim na lista para imprimir o demonstrativo."});
    EXPECT_TRUE(printed.pages.isEmpty());
}

}  // namespace
