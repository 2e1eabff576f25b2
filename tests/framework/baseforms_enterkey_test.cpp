// The Enter-key rule of the base windows, per base and control kind,
// driven by simulated keys; Escape and the exit button of TF_Single_Form5;
// the layout of TF_Global_Form5.

#include "entrygrid5_fixture.h"

#include "framework/EnterKeyRule.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace basetest {
namespace {

using framework::EnterAction;
using ui::EnterKeyCategory;

// The three exclusion profiles as the bases carry them.
TEST(EnterKeyProfiles, EachBaseExcludesItsOwnControls) {
    // Each row gives the action expected for the four kinds of control that the rule tells apart.
    struct Row {
        const char* base;
        framework::EnterKeyProfile profile;
        EnterAction dataGrid, memo, viewGrid, other;
    };
    // The bases differ only for memos and view grids. Where PassKey stands, the control gets the
    // key and the focus stays; a single window does this for both kinds, a record editor for memos
    // alone and a list for neither.
    const Row rows[] = {
        {"TF_Single_Form5", framework::kSingleFormEnter, EnterAction::NextColumn,
         EnterAction::PassKey, EnterAction::PassKey, EnterAction::NextControl},
        {"TF_EntryGrid5", framework::kEntryGridEnter, EnterAction::NextColumn,
         EnterAction::NextControl, EnterAction::NextControl, EnterAction::NextControl},
        {"TF_DetailGrid5", framework::kDetailGridEnter, EnterAction::NextColumn,
         EnterAction::PassKey, EnterAction::NextControl, EnterAction::NextControl},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.base);
        EXPECT_EQ(r.profile.action(EnterKeyCategory::DataGrid), r.dataGrid);
        EXPECT_EQ(r.profile.action(EnterKeyCategory::Memo), r.memo);
        EXPECT_EQ(r.profile.action(EnterKeyCategory::ViewGrid), r.viewGrid);
        EXPECT_EQ(r.profile.action(EnterKeyCategory::Other), r.other);
    }
}

enum class Base { Single, EntryGrid, DetailGrid };
enum class Control { Edit1, Memo1, View1, GridFirstColumn, GridLastColumn };

// One key press in one base: where the focus starts, and what must be true after Enter. The object
// names must match those that focusedControl looks for.
struct EnterCase {
    const char* name;
    Base base;
    Control control;
    const char* focusAfter;  // object name of the control holding the focus afterwards
    bool memoGetsLineBreak;
    int gridColumnAfter;  // -1: not a grid case
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

// The same five starting points are run in each base, so the rows of one control can be compared
// across bases. Edit boxes and grids act alike in all three; the memo and view rows carry the
// differences.
const EnterCase kEnterCases[] = {
    {"Single_EditMovesOn", Base::Single, Control::Edit1, "Memo1", false, -1},
    {"Single_MemoGetsLineBreak", Base::Single, Control::Memo1, "Memo1", true, -1},
    {"Single_ViewKeepsKey", Base::Single, Control::View1, "View1", false, -1},
    {"Single_GridNextColumn", Base::Single, Control::GridFirstColumn, "DBGrid1", false, 1},
    {"Single_GridWrapsToFirst", Base::Single, Control::GridLastColumn, "DBGrid1", false, 0},
    {"List_EditMovesOn", Base::EntryGrid, Control::Edit1, "Memo1", false, -1},
    {"List_MemoMovesOn", Base::EntryGrid, Control::Memo1, "View1", false, -1},
    {"List_ViewMovesOn", Base::EntryGrid, Control::View1, "Edit2", false, -1},
    {"List_GridNextColumn", Base::EntryGrid, Control::GridFirstColumn, "DBGrid1", false, 1},
    {"List_GridWrapsToFirst", Base::EntryGrid, Control::GridLastColumn, "DBGrid1", false, 0},
    {"Detail_EditMovesOn", Base::DetailGrid, Control::Edit1, "Memo1", false, -1},
    {"Detail_MemoGetsLineBreak", Base::DetailGrid, Control::Memo1, "Memo1", true, -1},
    {"Detail_ViewMovesOn", Base::DetailGrid, Control::View1, "Edit2", false, -1},
    {"Detail_GridNextColumn", Base::DetailGrid, Control::GridFirstColumn, "DBGrid1", false, 1},
    {"Detail_GridWrapsToFirst", Base::DetailGrid, Control::GridLastColumn, "DBGrid1", false, 0},
};

// The named control that holds (or encloses) the focus.
QString focusedControl() {
    // The focus may sit on an inner widget, such as the view inside View1, so the search climbs
    // through the parents to the first control with a known name. An empty result means that no
    // such control has the focus.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("Edit")) ||
            w->objectName().startsWith(QLatin1String("Memo")) ||
            w->objectName() == QLatin1String("View1") ||
            w->objectName() == QLatin1String("DBGrid1"))
            return w->objectName();
    return QString();
}

class EnterRule : public BaseFormsFixture, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterRule, ActsByBaseAndControlKind) {
    const EnterCase& c = GetParam();
    FormPtr<TestListWindow> owner;  // of the record editor; goes after it
    // The three window types differ, so the one built is kept here as a plain form, and body
    // points at the controls inside it. That pointer is good only while this form lives.
    FormPtr<ui::Form> form;
    BodyControls* body = nullptr;
    if (c.base == Base::Single) {
        auto w = create<TestSingleWindow>(nullptr);
        w->Q_Grupos->Open();
        // The address is taken before release, after which w no longer holds the window.
        body = &w->body;
        form.reset(w.release());
    } else if (c.base == Base::EntryGrid) {
        auto w = create<TestListWindow>(nullptr);
        body = &w->body;
        form.reset(w.release());
    } else {
        // The record editor works on the list window's data source, so that window is made first
        // and its table is opened before the editor is built.
        owner = create<TestListWindow>(nullptr);
        owner->MainTable->Open();
        auto w = create<TestDetailWindow>(nullptr, owner->DS_MainTable);
        body = &w->body;
        form.reset(w.release());
    }
    form->Show();
    // Keyboard focus needs an active window. Without one the focus checks below would say nothing
    // about the Enter rule.
    ASSERT_TRUE(testsupport::activateWindow(form.get()));

    // An edit box emits returnPressed when Enter reaches it, so a count of zero shows that the
    // window took the key first.
    QSignalSpy returnPressed(body->Edit1, &QLineEdit::returnPressed);
    body->Memo1->setPlainText(QStringLiteral("ab"));
    // With the cursor at the end, a line break gives ab and a new line. At the start it would come
    // before the letters and the comparison would fail.
    body->Memo1->moveCursor(QTextCursor::End);
    QWidget* target = nullptr;
    switch (c.control) {
        case Control::Edit1:
            target = body->Edit1;
            break;
        case Control::Memo1:
            target = body->Memo1;
            break;
        case Control::View1:
            // The inner view is the widget that takes the focus and the keys, not the control
            // around it.
            target = body->View1->View();
            break;
        case Control::GridFirstColumn:
        case Control::GridLastColumn:
            target = body->DBGrid1;
            // The grid has two columns, so index 1 is the last one. Enter moves from 0 to 1 and
            // wraps from 1 back to 0.
            body->DBGrid1->SetSelectedIndex(c.control == Control::GridFirstColumn ? 0 : 1);
            break;
    }
    target->setFocus(Qt::TabFocusReason);
    // keyClick hands the key to the given widget even if it lacks the focus, so the starting point
    // is checked first.
    ASSERT_TRUE(target->hasFocus());

    QTest::keyClick(target, Qt::Key_Return);

    EXPECT_EQ(focusedControl(), QString::fromLatin1(c.focusAfter));
    EXPECT_EQ(returnPressed.count(), 0) << "Enter must not reach an edit box";
    // The text is checked in every case, also when the focus moves from Edit1 to Memo1: the key
    // that moved the focus must not add a line to the memo it lands on.
    EXPECT_EQ(body->Memo1->toPlainText(),
              c.memoGetsLineBreak ? QStringLiteral("ab\n") : QStringLiteral("ab"));
    if (c.gridColumnAfter >= 0) {
        EXPECT_EQ(body->DBGrid1->SelectedIndex(), c.gridColumnAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, EnterRule, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseFormsFixture, ListBaseLeavesKeyPreviewToItsSubclasses) {
    auto bare = create<TF_EntryGrid5>(nullptr);
    // The list base leaves key preview off, unlike the single-window base, so a list that needs
    // the Enter rule has to switch it on in its own class.
    EXPECT_FALSE(bare->KeyPreview());
    auto single = create<TF_Single_Form5>(nullptr);
    EXPECT_TRUE(single->KeyPreview());
}

TEST_F(BaseFormsFixture, EscapeClosesASingleWindowThroughItsExitButton) {
    auto w = create<TestSingleWindow>(nullptr);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    w->body.Edit1->setFocus();
    QTest::keyClick(w->body.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BaseFormsFixture, EscapeFollowsAnotherExitBehaviour) {
    auto w = create<TestSingleWindow>(nullptr);
    int clicks = 0;
    // Replacing the handler shows that Escape goes through the button. It must run exactly once,
    // and as this handler does not close anything, the window must still be visible.
    w->B_Sair->OnClick = [&](QObject*) { ++clicks; };
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    w->body.Memo1->setFocus();
    QTest::keyClick(w->body.Memo1, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BaseFormsFixture, EscapeEndsAModalSingleWindow) {
    auto w = create<TestSingleWindow>(nullptr);
    // ShowModal does not return until the window closes, so the key press is queued first and runs
    // once the modal loop handles events. The window is the timer's context, so nothing fires
    // after it is gone.
    QTimer::singleShot(0, w.get(), [&] {
        testsupport::activateWindow(w.get());
        w->body.Edit1->setFocus();
        QTest::keyClick(w->body.Edit1, Qt::Key_Escape);
    });
    // The modal result of a window closed by its exit button.
    EXPECT_EQ(w->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BaseFormsFixture, GlobalFormCarriesTheToolbarStrip) {
    auto g = create<TF_Global_Form5>(nullptr);
    EXPECT_EQ(g->Caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(g->size(), QSize(398, 210));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(g->minimumSize(), g->maximumSize()) << "single border: not sizeable";
    QStringList names;
    // The names are compared in order, so adding, removing or reordering components of the base
    // changes this list.
    for (QObject* o : g->Components()) names << o->objectName();
    EXPECT_EQ(names, (QStringList{"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1",
                                  "Panel_Separator_1", "Bevel_Panel"}));
    EXPECT_EQ(g->Panel_ToolBar->height(), 37);

    auto s = create<TF_Single_Form5>(nullptr);
    EXPECT_NE(s->minimumSize(), s->maximumSize()) << "sizeable";
    EXPECT_EQ(s->B_Sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(s->B_Sair->Hint(), QStringLiteral("Fechar a tela"));
    // This shortcut on the menu entry is the Escape key that the tests above press.
    EXPECT_EQ(s->Sair1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(s->B_Sair->parentWidget(), s->ToolBar1);
}

}  // namespace
}  // namespace basetest
