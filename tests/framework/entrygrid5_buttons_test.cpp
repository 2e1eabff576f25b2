// The list base's toolbar: buttons and menu entries by the user's rights and
// by an empty list, hidden buttons, the pop-up menu's shortcuts, the print
// hook, and what showing and closing the window read and discard.

#include "entrygrid5_fixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"
#include "suitedb/SuiteDb.h"

#include <QTest>

namespace basetest {
namespace {

// One row of the rights test: who logs in, the lower bound handed to the list query, and the four
// states that vary. Filtro and Sair have no flag because they are expected enabled in every case.
struct RightsCase {
    const char* name;
    QString user;
    double minimo;  // 1: four groups listed; 99: none
    bool novo, altera, exclui, imprime;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RightsCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RightsCase& c, std::ostream* os) {
    *os << c.name;
}

// Each user appears once with rows and once without, which separates the two influences. Novo
// follows the right alone, Altera and Imprime follow the rows alone, and Exclui needs both: the
// clerk loses it on an empty list, while the no-delete user lacks it even with rows.
const RightsCase kRightsCases[] = {
    {"ClerkWithRows", suitedb::kDemoClerk, 1, true, true, true, true},
    {"ClerkEmptyList", suitedb::kDemoClerk, 99, true, false, false, false},
    {"ViewerWithRows", suitedb::kDemoViewer, 1, false, true, false, true},
    {"ViewerEmptyList", suitedb::kDemoViewer, 99, false, false, false, false},
    {"NoDeleteWithRows", kNoDeleteUser, 1, true, true, false, true},
    {"NoDeleteEmptyList", kNoDeleteUser, 99, true, false, false, false},
};

class ButtonStates : public BaseFormsFixture, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(ButtonStates, FollowRightsAndRows) {
    const RightsCase& c = GetParam();
    // The login has to come before Show, because showing the window is what reads the user's
    // rights.
    login(c.user);
    auto w = create<TestListWindow>(nullptr, c.minimo);
    w->Show();
    ASSERT_TRUE(w->MainTable->Active());
    // Ties the bound to the rows actually listed: 1 > 4 is false, so rows are expected, and 99 > 4
    // is true, so the list must be empty. A new case needs a bound that fits this test.
    EXPECT_EQ(w->MainTable->IsEmpty(), c.minimo > 4);

    // Couples a button with its menu entry, so one expected value checks both and they cannot
    // drift apart.
    struct Pair {
        ui::SpeedButton* button;
        ui::MenuItem* entry;
        bool enabled;
    };
    const Pair pairs[] = {{w->B_Novo, w->Novo1, c.novo},       {w->B_Altera, w->Altera1, c.altera},
                          {w->B_Exclui, w->Exclui1, c.exclui}, {w->B_Print, w->Imprime1, c.imprime},
                          {w->B_Filtro, w->Filtro1, true},     {w->B_Sair, w->Sair1, true}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.button->objectName().toStdString());
        EXPECT_EQ(p.button->Enabled(), p.enabled);
        EXPECT_EQ(p.entry->Enabled(), p.enabled);
    }
    // "Sem atualização" does not lock "&Altera": the editor opens read-only.
    EXPECT_EQ(w->NO_Update, c.user == suitedb::kDemoViewer);
}

// The case name becomes the test name suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Users, ButtonStates, ::testing::ValuesIn(kRightsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseFormsFixture, HiddenButtonsKeepTheirState) {
    auto w = create<TestListWindow>(nullptr, 99);
    // States are set before Show, so that any refresh during Show would have the chance to
    // overwrite them. On this empty list a refreshed Altera would end up disabled; finding it
    // still enabled shows that hidden buttons are skipped.
    w->B_Altera->SetVisible(false);
    w->B_Print->SetVisible(false);
    w->B_Altera->SetEnabled(true);
    w->B_Print->SetEnabled(false);
    w->Show();
    EXPECT_TRUE(w->B_Altera->Enabled());
    // The menu entry takes its state from the button even while that button is hidden.
    EXPECT_TRUE(w->Altera1->Enabled());
    EXPECT_FALSE(w->B_Print->Enabled());
    EXPECT_FALSE(w->B_Exclui->Enabled()) << "visible buttons follow the empty list";

    // A list that gets rows leaves the hidden print button disabled.
    w->MainTable->Close();
    // The new bound takes effect on the reopening, which also refreshes the buttons without
    // another Show. Print is only really tested here: on the empty list it would have been
    // disabled anyway, but with rows a visible one would be enabled.
    w->MainTable->ParamByName("MINIMO").SetAsFloat(1);
    w->MainTable->Open();
    EXPECT_TRUE(w->B_Exclui->Enabled());
    EXPECT_FALSE(w->B_Print->Enabled());
    EXPECT_FALSE(w->Imprime1->Enabled());
}

TEST_F(BaseFormsFixture, DeletingTheLastRowDisablesTheRowButtons) {
    // A bound of 4 leaves exactly one row, so a single Delete empties the list.
    auto w = create<TestListWindow>(nullptr, 4);
    w->Show();
    ASSERT_EQ(w->MainTable->RecordCount(), 1);
    EXPECT_TRUE(w->B_Exclui->Enabled());
    w->MainTable->Delete();  // AfterDelete refreshes the buttons
    EXPECT_FALSE(w->B_Altera->Enabled());
    EXPECT_FALSE(w->B_Exclui->Enabled());
    EXPECT_FALSE(w->B_Print->Enabled());
    EXPECT_TRUE(w->B_Novo->Enabled());
}

// A key combination and the name that the window's log must hold after it is pressed.
struct ShortcutCase {
    const char* name;
    QKeyCombination key;
    const char* handler;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

const ShortcutCase kShortcuts[] = {
    {"Insert_Novo", QKeyCombination(Qt::Key_Insert), "Novo"},
    {"AltEnter_Altera", QKeyCombination(Qt::AltModifier, Qt::Key_Return), "Altera"},
    {"CtrlDelete_Exclui", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), "Exclui"},
    {"CtrlF_Filtro", QKeyCombination(Qt::ControlModifier, Qt::Key_F), "Filtro"},
    {"CtrlP_Imprime", QKeyCombination(Qt::ControlModifier, Qt::Key_P), "Imprime"},
    {"AltF4_Sair", QKeyCombination(Qt::AltModifier, Qt::Key_F4), "Sair"},
};

class MenuShortcut : public BaseFormsFixture, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(MenuShortcut, ClicksItsButton) {
    const ShortcutCase& c = GetParam();
    auto w = create<TestListWindow>(nullptr);
    w->Show();
    // Keyboard focus and window shortcuts need an active window in Qt, so a failed activation ends
    // the test here instead of showing up as a missing log entry.
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    w->body.DBGrid1->setFocus();
    // The key goes to the grid, not to a button, so a log entry can only come about through the
    // shortcut.
    QTest::keyClick(w->body.DBGrid1, c.key.key(), c.key.keyboardModifiers());
    // Comparing the whole list also catches a handler that runs twice or a second one that runs
    // along.
    EXPECT_EQ(w->log, QStringList{QString::fromLatin1(c.handler)});
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcut, ::testing::ValuesIn(kShortcuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseFormsFixture, ShortcutOfADisabledEntryDoesNothing) {
    login(suitedb::kDemoViewer);
    auto w = create<TestListWindow>(nullptr);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    w->body.DBGrid1->setFocus();
    QTest::keyClick(w->body.DBGrid1, Qt::Key_Insert);
    QTest::keyClick(w->body.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    // The viewer may still open the editor, so this last key acts as a control: its single log
    // entry proves that keys arrive and that the two before it were ignored.
    QTest::keyClick(w->body.DBGrid1, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Altera")});
}

// Any one of the three grid members is enough to print. With none set, the click must neither
// print nor report an error.
TEST_F(BaseFormsFixture, PrintRunsTheListingOnlyWithAGridToPrint) {
    struct Case {
        const char* name;
        std::function<void(TestListWindow&)> set;
        int printed;
    };
    const Case cases[] = {
        {"none", [](TestListWindow&) {}, 0},
        {"Grid", [](TestListWindow& w) { w.Grid = w.body.DBGrid1; }, 1},
        {"cxGridTV", [](TestListWindow& w) { w.cxGridTV = w.body.View1; }, 1},
        {"cxGridBandTV", [](TestListWindow& w) { w.cxGridBandTV = w.body.View1; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case keeps the grid member and the print count of one case out of the
        // next.
        auto w = create<TestListWindow>(nullptr);
        w->Show();
        c.set(*w);
        w->B_Print->Click();
        EXPECT_EQ(w->printed, c.printed);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(BaseFormsFixture, ClosingDiscardsTheCriteriaAndShowingRereadsTheRights) {
    auto w = create<TestListWindow>(nullptr);
    w->Show();
    // The reference is used across Close and the second Show, so the test relies on the window
    // keeping the same query object.
    db::Query& store = *w->Q_Criterio_Filtro2;
    ASSERT_TRUE(store.Active());
    ASSERT_EQ(store.FieldCount(), 5);
    store.Append();
    store.Fields(1).SetAsString(QStringLiteral("DESCRICAO"));
    store.Post();
    // Proves that a row was really stored; otherwise the count of 0 after reopening would say
    // nothing.
    ASSERT_EQ(store.RecordCount(), 1);
    EXPECT_TRUE(w->B_Novo->Enabled());

    w->Close();
    EXPECT_FALSE(store.Active());
    EXPECT_TRUE(w->MainTable->Active()) << "the list stays open until the window goes";

    // The user changes while the window is closed, so the new rights can only come from the second
    // Show.
    login(suitedb::kDemoViewer);
    w->Show();
    EXPECT_TRUE(store.Active());
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_TRUE(w->NO_Insert);
    EXPECT_FALSE(w->B_Novo->Enabled());
}

TEST_F(BaseFormsFixture, LocalizaHandsPendingTextOver) {
    auto w = create<TestListWindow>(nullptr);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    w->body.Edit1->setFocus();
    // Without this check, an edit that never got the focus would pass the final expectation.
    ASSERT_TRUE(w->body.Edit1->hasFocus());
    w->B_Localiza->Click();
    EXPECT_FALSE(w->body.Edit1->hasFocus());
}

TEST_F(BaseFormsFixture, ListBaseComponentsAndTexts) {
    // Creates the base class itself and never shows it, so the values below are those set at
    // construction.
    auto w = create<TF_EntryGrid5>(nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("EntryGrid5"));
    EXPECT_EQ(w->size(), QSize(619, 323));
    EXPECT_FALSE(w->B_Pesquisa_Principal->Visible());
    EXPECT_EQ(w->PopupMenu(), w->PopupMenu1);
    QStringList bar;
    for (QWidget* c : w->ToolBar1->Controls()) bar << c->objectName();
    // Order counts in this comparison, and the invisible B_Pesquisa_Principal still holds its
    // place in the bar.
    EXPECT_EQ(bar, (QStringList{"Template_Separator1", "B_Novo", "B_Altera", "B_Exclui",
                                "Template_Separator2", "B_Localiza", "B_Pesquisa_Principal",
                                "B_Filtro", "B_Print", "Template_Separator3", "B_Sair"}));
    QStringList entries;
    for (ui::MenuItem* m : w->PopupMenu1->Items()) entries << m->objectName();
    EXPECT_EQ(entries, (QStringList{"Novo1", "Altera1", "Exclui1", "N1", "Filtro1", "Imprime1",
                                    "Exporta1", "N2", "Sair1"}));
    EXPECT_EQ(w->B_Print->Hint(), QStringLiteral("Imprime relatório de conferência"));
    EXPECT_EQ(w->B_Sair->Hint(), QStringLiteral("Fechar a janela"));
    EXPECT_TRUE(w->MainTable->CachedUpdates);
    EXPECT_EQ(w->MainTable->UpdateObject, &w->UPD_MainTable);
    // The statement consists of an SQL comment alone, so it names no table or column.
    EXPECT_EQ(w->Upd_Criterio.ModifySQL,
              QStringList{QStringLiteral("/* inserido para permitir alterar */")});
}

}  // namespace
}  // namespace basetest
