// Pop-up menu shortcuts as the window dispatches them: the list windows' key
// table works with the focus on every kind of control and on none, ahead of
// the control's own use of the key; the menu shows the keys by their names.

#include "ui_test_support.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/RadioGroup.h"

#include <QRadioButton>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <map>

namespace {

// A key press and the name of the menu entry it must click. Two rows may name the same entry, as
// Altera1 does.
struct Key {
    const char* entry;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The list windows' pop-up menu, and Escape of the other windows.
const Key kKeyTable[] = {
    {"Novo1", Qt::Key_Insert, Qt::NoModifier},
    {"Altera1", Qt::Key_Return, Qt::AltModifier},
    {"Altera1", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier},
    {"Exclui1", Qt::Key_Delete, Qt::ControlModifier},
    {"Filtro1", Qt::Key_F, Qt::ControlModifier},
    {"Imprime1", Qt::Key_P, Qt::ControlModifier},
    {"Sair1", Qt::Key_F4, Qt::AltModifier},
    {"Fechar1", Qt::Key_Escape, Qt::NoModifier},
};

// A form with one control of each kind under a single pop-up menu. It counts the clicks of each
// entry by name.
class KeyTableWindow : public ui::Form {
public:
    KeyTableWindow(db::DataSource* ds, db::DataSource* list) {
        resize(420, 420);
        menu = new ui::PopupMenu(this);
        // Altera1 is registered with Alt+Return alone, yet the key table also expects Alt+Enter of
        // the keypad to click it. The menu therefore has to treat both Enter keys as one.
        const std::pair<const char*, QKeySequence> entries[] = {
            {"Novo1", QKeySequence(Qt::Key_Insert)},
            {"Altera1", QKeySequence(Qt::ALT | Qt::Key_Return)},
            {"Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {"Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"Sair1", QKeySequence(Qt::ALT | Qt::Key_F4)},
            {"Fechar1", QKeySequence(Qt::Key_Escape)},
        };
        for (const auto& [name, key] : entries) {
            ui::MenuItem* item = menu->AddItem(name, name, key);
            // The name is copied into the lambda, which outlives the loop. An entry that was never
            // clicked has no element in clicks, which matters when whole maps are compared.
            item->OnClick = [this, n = QString::fromLatin1(name)](QObject*) { ++clicks[n]; };
        }
        SetPopupMenu(menu);

        int y = 0;
        // Stacks the controls downwards with a gap of 4: a control of height 22 at y 0 puts the
        // next one at 26. The object name given here is what focusTarget searches for, and it must
        // match the test parameter.
        auto place = [&](QWidget* w, const char* name, int height = 22) {
            w->setObjectName(name);
            w->setGeometry(0, y, 400, height);
            y += height + 4;
            return w;
        };
        // The edit, the combo box and the memo share the field NOME of the same source, and the
        // grid shows that source too. A key taken by one of them would therefore show up in the
        // state, row or value of a single query.
        auto* edit = new ui::DBEdit(this);
        edit->SetDataSource(ds);
        edit->SetDataField("NOME");
        place(edit, "Edit");
        place(new ui::DateEdit(this), "DateEdit");
        auto* combo = new ui::DBComboBox(this);
        combo->SetItems({"um", "dois", "tres"});
        combo->SetDataSource(ds);
        combo->SetDataField("NOME");
        place(combo, "ComboBox");
        auto* lookup = new ui::DBLookupComboBox(this);
        lookup->SetListSource(list);
        lookup->SetKeyField("ID");
        lookup->SetListField("NOME");
        place(lookup, "LookupComboBox");
        place(new ui::CheckBox("Marca", this), "CheckBox");
        auto* radio = new ui::RadioGroup(this);
        radio->SetItems({"Um", "Dois"});
        radio->SetItemIndex(0);
        place(radio, "RadioGroup", 50);
        auto* grid = new ui::DBGrid(this);
        grid->SetDataSource(ds);
        place(grid, "Grid", 90);
        auto* memo = new ui::DBMemo(this);
        memo->SetDataSource(ds);
        memo->SetDataField("NOME");
        place(memo, "Memo", 50);
    }
    // The control of a kind that takes the focus (a radio group's button).
    QWidget* focusTarget(const QString& kind) {
        // "None" returns null, which tells the test to run with no focused control. An unknown
        // name would return null as well and run as that case.
        if (kind == "None") return nullptr;
        auto* w = findChild<QWidget*>(kind);
        if (auto* radio = qobject_cast<ui::RadioGroup*>(w)) return radio->Button(0);
        return w;
    }
    ui::PopupMenu* menu;
    std::map<QString, int> clicks;
};

// DbFixture supplies the queries, and the interface adds the parameter to this existing fixture.
class PopupKeyTable : public uitest::DbFixture,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(PopupKeyTable, EveryShortcutClicksItsEntryOnceAndNeverReachesTheControl) {
    auto q = itemQuery();
    db::DataSource ds(q.get());
    auto list = query("SELECT ID, NOME FROM KORVA_PEC.ITEM ORDER BY ID");
    db::DataSource listDs(list.get());
    q->Open();
    list->Open();
    std::unique_ptr<KeyTableWindow, ui::FormDeleter> w(
        ui::CreateForm<KeyTableWindow>(&ds, &listDs));
    ASSERT_TRUE(testsupport::activateWindow(w.get()));

    const QString kind = GetParam();
    QWidget* target = w->focusTarget(kind);
    if (target) {
        target->setFocus();
        ASSERT_EQ(w->ActiveControl(), target) << kind.toStdString();
    } else {
        w->SetActiveControl(nullptr);
        ASSERT_EQ(w->ActiveControl(), nullptr);
    }

    std::map<QString, int> expected;
    for (const Key& k : kKeyTable) {
        // Through the window, as the window system delivers keys: to the
        // focused control, or to the window itself when none has the focus.
        QTest::keyClick(w->windowHandle(), k.key, k.modifiers);
        ++expected[QString::fromLatin1(k.entry)];
        EXPECT_EQ(w->clicks, expected) << kind.toStdString() << " " << k.entry;
    }
    EXPECT_EQ(w->ActiveControl(), target);
    // No control took a key for itself: the row is neither edited nor moved.
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "um");

    // A disabled entry does nothing, and the key is the control's again.
    w->menu->Items().at(2)->SetEnabled(false);  // Exclui1
    QTest::keyClick(w->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w->clicks["Exclui1"], expected["Exclui1"]);
}

INSTANTIATE_TEST_SUITE_P(FocusOn, PopupKeyTable,
                         ::testing::Values("Edit", "DateEdit", "ComboBox", "LookupComboBox",
                                           "CheckBox", "RadioGroup", "Grid", "Memo", "None"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PopupShortcutOrder, TheFocusedControlsOwnMenuAnswersBeforeTheWindows) {
    ui::Form w;
    w.resize(200, 100);
    auto* grid = new QLineEdit(&w);
    auto* edit = new QLineEdit(&w);
    edit->move(0, 40);
    int windowInserts = 0, gridInserts = 0;
    auto* windowMenu = new ui::PopupMenu(&w);
    windowMenu->AddItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert))->OnClick = [&](QObject*) {
        ++windowInserts;
    };
    w.SetPopupMenu(windowMenu);
    auto* gridMenu = new ui::PopupMenu(&w);
    gridMenu->AddItem("Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert))->OnClick =
        [&](QObject*) { ++gridInserts; };
    ui::SetPopupMenu(grid, gridMenu);
    ASSERT_TRUE(testsupport::activateWindow(&w));

    grid->setFocus();
    QTest::keyClick(w.windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(gridInserts, 1);
    EXPECT_EQ(windowInserts, 0);
    edit->setFocus();
    QTest::keyClick(w.windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(gridInserts, 1);
    EXPECT_EQ(windowInserts, 1);
}

// An entry has two texts: Caption() is what the program set, and text() is what Qt draws, with the
// shortcut's name after a tab. Code that compares or translates captions needs Caption().
TEST(PopupMenuLook, SeparatorsHaveNoTextAndShortcutsReadAsTheClerkKnowsThem) {
    ui::Form w;
    auto* menu = new ui::PopupMenu(&w);
    ui::MenuItem* altera =
        menu->AddItem("Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
    ui::MenuItem* n1 = menu->AddSeparator("N1");
    ui::MenuItem* exclui =
        menu->AddItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    EXPECT_TRUE(n1->isSeparator());
    // A separator keeps "-" as its caption, but its drawn text is empty, so the dash isn't painted
    // as a label.
    EXPECT_EQ(n1->Caption(), "-");
    EXPECT_EQ(n1->text(), "");
    // Qt's own name for this key is "Return"; ShortCutToText gives "Enter" instead, with or
    // without a modifier.
    EXPECT_EQ(ui::ShortCutToText(QKeySequence(Qt::ALT | Qt::Key_Return)), "Alt+Enter");
    EXPECT_EQ(ui::ShortCutToText(QKeySequence(Qt::Key_Return)), "Enter");
    EXPECT_EQ(ui::ShortCutToText(QKeySequence(Qt::CTRL | Qt::Key_F)), "Ctrl+F");
    // The menu draws the caption and, after the tab, the shortcut's name.
    EXPECT_EQ(altera->text(), "&Altera\tAlt+Enter");
    EXPECT_EQ(altera->Caption(), "&Altera");
    // A new caption, such as one from a change of language, replaces the part before the tab. The
    // shortcut's name is added again and the shortcut itself stays as it was.
    exclui->SetCaption("&Delete");
    EXPECT_EQ(exclui->text(), "&Delete\tCtrl+Del");
    EXPECT_EQ(exclui->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

}  // namespace
