// The base form: handler order, modal results, closing, ownership and
// destruction order, key preview, pop-up menu shortcuts, components.

#include "ui_test_support.h"

#include "platform/ui/Application.h"
#include "platform/ui/Components.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Shared by the TestForm objects of a test, so the order of handlers across several forms can be
// compared as one list. Being global it outlives a test, and the fixture empties it before the
// next one.
QStringList gLog;

// A form that writes "tag.Handler" to gLog as its handlers run. Tests steer it through the public
// fields, which the handlers read at the moment they are called, so they may be changed while the
// form is open.
class TestForm : public ui::Form {
public:
    explicit TestForm(QObject* owner, QString tag = "F") : ui::Form(owner), tag_(std::move(tag)) {
        // The order of creation matters: edit1 comes before edit2 in the tab order, which
        // SelectNext follows, and in the list that Components() returns.
        edit1 = new QLineEdit(this);
        edit1->setObjectName("Edit1");
        edit2 = new QLineEdit(this);
        edit2->setObjectName("Edit2");
        edit2->move(0, 30);
        resize(200, 100);
    }
    QLineEdit* edit1;
    QLineEdit* edit2;
    bool refuseClose = false;
    CloseAction closeAction = caHide;
    std::function<void(QChar&)> onKey;

protected:
    void FormCreate(QObject*) override { gLog << tag_ + ".Create"; }
    void FormShow(QObject*) override { gLog << tag_ + ".Show"; }
    // The answer goes back through canClose. When it is false the close stops here and FormClose
    // is not reached, so the log gets a CloseQuery without a Close.
    void FormCloseQuery(QObject*, bool& canClose) override {
        gLog << tag_ + ".CloseQuery";
        canClose = !refuseClose;
    }
    void FormClose(QObject*, CloseAction& action) override {
        gLog << tag_ + ".Close";
        action = closeAction;
    }
    void FormDestroy(QObject*) override { gLog << tag_ + ".Destroy"; }
    void FormKeyPress(QObject*, QChar& key) override {
        // Calling an empty std::function throws, and most tests set no onKey. The key is passed by
        // reference so that a test can replace it or clear it.
        if (onKey) onKey(key);
    }

private:
    QString tag_;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
};

TEST_F(FormTest, ModalResultClosesTheFormAndIsReturned) {
    TestForm* f = ui::CreateForm<TestForm>(nullptr);
    // Queued before ShowModal, which blocks. The timer fires once the modal loop runs, and the
    // result it sets ends that loop.
    QTimer::singleShot(0, f, [f] { f->SetModalResult(ui::mrOk); });
    EXPECT_EQ(f->ShowModal(), ui::mrOk);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gLog, (QStringList{"F.Create", "F.Show", "F.CloseQuery", "F.Close"}));
    // The modal close only hid the form, as closeAction is caHide, so the caller still owns it and
    // FormDestroy runs no earlier than this call.
    f->Free();
    EXPECT_EQ(gLog.last(), "F.Destroy");
}

TEST_F(FormTest, CloseOfAModalFormGivesCancelAndARefusedCloseKeepsItOpen) {
    TestForm* f = ui::CreateForm<TestForm>(nullptr);
    f->refuseClose = true;
    int attempts = 0;
    // Each run makes one attempt and queues another while the form is still visible. Attempt 1 is
    // refused; attempt 2 lifts the refusal first and succeeds, hence two CloseQuery entries and
    // one Close. Queuing through the timer lets the modal loop go on between the attempts.
    std::function<void()> tryClose = [&] {
        ++attempts;
        if (attempts == 2) f->refuseClose = false;
        f->Close();
        if (f->isVisible()) QTimer::singleShot(0, f, tryClose);
    };
    QTimer::singleShot(0, f, tryClose);
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(gLog.count("F.CloseQuery"), 2);
    EXPECT_EQ(gLog.count("F.Close"), 1);
    f->Free();
}

TEST_F(FormTest, ShowModalOfAVisibleFormIsRefused) {
    ui::FormDeleter del;
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr), del);
    f->Show();
    // No timer is set up to end a modal loop, because the call has to throw instead of entering
    // one.
    EXPECT_THROW(f->ShowModal(), std::runtime_error);
}

TEST_F(FormTest, NonModalCloseActionsHideOrFree) {
    // A QPointer turns null when its object is deleted. That is how the test can tell that caFree
    // destroyed the form, where a plain pointer would dangle.
    QPointer<TestForm> f = ui::CreateForm<TestForm>(nullptr);
    f->Show();
    f->closeAction = ui::Form::caNone;
    f->Close();
    EXPECT_TRUE(f->isVisible());
    f->closeAction = ui::Form::caHide;
    f->Close();
    EXPECT_FALSE(f->isVisible());
    f->Show();
    f->closeAction = ui::Form::caFree;
    f->Close();
    // The form is deleted through a deferred delete, and no event loop is running here to carry it
    // out, so the pending deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(gLog.last(), "F.Destroy");
}

TEST_F(FormTest, OwnerFreesItsFormsAfterEveryDestroyHandlerRan) {
    {
        // The inner block ends the application's life before the log is compared. The ownership
        // chain is app, Lista, Detalhe, Certificado, and the Destroy handlers run from the owner
        // down, so an owner's handler runs before those of the forms it owns.
        ui::Application app;
        auto* list = ui::CreateForm<TestForm>(&app, "Lista");
        auto* detail = ui::CreateForm<TestForm>(list, "Detalhe");
        auto* cert = ui::CreateForm<TestForm>(detail, "Certificado");
        (void)cert;
        // Being owned by another form does not embed a form in it: it stays a window of its own.
        EXPECT_TRUE(detail->isWindow());
        EXPECT_EQ(detail->Owner(), list);
    }
    EXPECT_EQ(gLog, (QStringList{"Lista.Create", "Detalhe.Create", "Certificado.Create",
                                 "Lista.Destroy", "Detalhe.Destroy", "Certificado.Destroy"}));
}

TEST_F(FormTest, CreateFormFreesAFormWhoseCreationFails) {
    class Failing : public ui::Form {
    public:
        using ui::Form::Form;
        // A base constructor could not reach this override, so CreateForm has to call it once the
        // object is fully built. The error then passes through CreateForm to the caller.
        void FormCreate(QObject*) override { throw std::runtime_error("criação"); }
    };
    QObject owner;
    EXPECT_THROW(ui::CreateForm<Failing>(&owner), std::runtime_error);
}

TEST_F(FormTest, KeyPreviewSeesKeysFirstAndCanSwallowOrReplaceThem) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    f->SetKeyPreview(true);
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    f->edit1->setFocus();
    QStringList seen;
    // The handler sees a key before the edit does, and what it leaves in key is what the edit
    // gets. For "axc", a becomes b, x is cleared and c passes, which gives "bc". Enter arrives as
    // character 13 and is cleared after moving the focus, so nothing else acts on it.
    f->onKey = [&](QChar& key) {
        seen << QString(key);
        if (key == 'x') key = QChar();     // swallowed
        if (key == 'a') key = QChar('b');  // replaced
        if (key == QChar(13)) {
            key = QChar();
            f->SelectNext();
        }
    };
    QTest::keyClicks(f->edit1, "axc");
    EXPECT_EQ(f->edit1->text(), "bc");
    QTest::keyClick(f->edit1, Qt::Key_Return);
    EXPECT_EQ(f->ActiveControl(), f->edit2);
    EXPECT_EQ(seen, (QStringList{"a", "x", "c", QString(QChar(13))}));

    // With the preview off the form sees nothing.
    f->SetKeyPreview(false);
    QTest::keyClicks(f->edit2, "x");
    EXPECT_EQ(f->edit2->text(), "x");
    // Still the four keys from before: a, x, c and Enter. The x typed with the preview off reached
    // the edit alone.
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(FormTest, KeyPreviewErrorGoesToTheHandlerAndTheKeyIsDropped) {
    ui::Application app;
    QStringList errors;
    // An error thrown while Qt delivers a key must not travel through Qt's event loop. It is
    // handed to this handler instead, and the key that caused it does not reach the edit.
    app.OnException = [&](QObject*, const std::exception& e) { errors << e.what(); };
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    f->SetKeyPreview(true);
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    f->edit1->setFocus();
    f->onKey = [](QChar&) { throw std::runtime_error("tecla"); };
    QTest::keyClicks(f->edit1, "q");
    EXPECT_EQ(f->edit1->text(), "");
    EXPECT_EQ(errors, QStringList{"tecla"});
}

// The shortcut given to the menu item and the key pressed are kept apart because they may differ:
// in KeypadEnter the item has Return, while the keypad's Enter is pressed with its own modifier.
struct ShortcutCase {
    const char* name;
    QKeySequence shortcut;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class PopupShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(PopupShortcut, FiresFromAFocusedEditWithoutReachingIt) {
    const ShortcutCase& c = GetParam();
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    auto* menu = new ui::PopupMenu(f.get());
    menu->setObjectName("PopupMenu1");
    int clicks = 0;
    ui::MenuItem* item = menu->AddItem("Item1", "&Item", c.shortcut);
    item->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, item);
        ++clicks;
    };
    f->SetPopupMenu(menu);
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    f->edit1->setFocus();
    f->edit1->setText("abc def");
    // With the cursor at the start there is a word for Ctrl+Delete to remove. If the key reached
    // the edit as well as the menu, the text would no longer be "abc def".
    f->edit1->setCursorPosition(0);
    QTest::keyClick(f->edit1, c.key, c.modifiers);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f->edit1->text(), "abc def");

    // The menu and its shortcut stay in place, so the unchanged count shows that the item's own
    // state is checked when the key comes.
    item->SetEnabled(false);
    QTest::keyClick(f->edit1, c.key, c.modifiers);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PopupShortcut,
    ::testing::Values(
        ShortcutCase{"Insert", QKeySequence(Qt::Key_Insert), Qt::Key_Insert, {}},
        ShortcutCase{"AltEnter", QKeySequence(Qt::ALT | Qt::Key_Return), Qt::Key_Return,
                     Qt::AltModifier},
        ShortcutCase{"CtrlDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), Qt::Key_Delete,
                     Qt::ControlModifier},
        ShortcutCase{"CtrlF", QKeySequence(Qt::CTRL | Qt::Key_F), Qt::Key_F, Qt::ControlModifier},
        ShortcutCase{"CtrlP", QKeySequence(Qt::CTRL | Qt::Key_P), Qt::Key_P, Qt::ControlModifier},
        ShortcutCase{"AltF4", QKeySequence(Qt::ALT | Qt::Key_F4), Qt::Key_F4, Qt::AltModifier},
        ShortcutCase{"Escape", QKeySequence(Qt::Key_Escape), Qt::Key_Escape, {}},
        ShortcutCase{"Enter", QKeySequence(Qt::Key_Return), Qt::Key_Return, {}},
        ShortcutCase{"KeypadEnter", QKeySequence(Qt::Key_Return), Qt::Key_Enter,
                     Qt::KeypadModifier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ControlPopupShortcutWorksOnlyWithTheFocusInThatControl) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    auto* memo = new QPlainTextEdit(f.get());
    memo->setObjectName("Memo1");
    memo->move(0, 60);
    auto* menu = new ui::PopupMenu(f.get());
    int closes = 0;
    menu->AddItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return))->OnClick = [&](QObject*) {
        ++closes;
    };
    // Attached to the memo and not to the form, which limits the shortcut to the memo's focus.
    // Return would normally add a line break there, so the empty text shows that the menu took the
    // key. From edit1 the same key leaves the count at 1.
    ui::SetPopupMenu(memo, menu);
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(memo->toPlainText(), "");
    f->edit1->setFocus();
    QTest::keyClick(f->edit1, Qt::Key_Return);
    EXPECT_EQ(closes, 1);
}

TEST_F(FormTest, SpeedButtonAcceleratorClicksIt) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    auto* b = new ui::SpeedButton("B_Sair", "&Sair", "Fechar a tela", f.get());
    b->move(0, 70);
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    f->edit1->setFocus();
    QTest::keyClick(f->edit1, Qt::Key_S, Qt::AltModifier);
    // The accelerator's click arrives a little after the key, when the button comes up again, so
    // the count is waited for and not read at once.
    QTRY_COMPARE(clicks, 1);
    EXPECT_EQ(f->ActiveControl(), f->edit1);  // a speed button never takes the focus
    EXPECT_EQ(b->size(), QSize(65, 26));
}

// An Alt chord clicks the enabled button of its letter and never types the
// letter into the focused box, with or without such a button.
TEST_F(FormTest, AnAltChordNeverEntersText) {
    // The clicks column also says whether the button must be down right after the key: 1 means
    // pressed, 0 means untouched. The last row is the control case, showing that the same letter
    // without Alt does reach the box.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool buttonEnabled;
        int clicks;
        QString text;
    } cases[] = {
        {"Alt+N, enabled button", Qt::Key_N, Qt::AltModifier, true, 1, ""},
        {"Alt+N, disabled button", Qt::Key_N, Qt::AltModifier, false, 0, ""},
        {"Alt+G, no button", Qt::Key_G, Qt::AltModifier, true, 0, ""},
        {"Alt+Shift+D, no button", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, true, 0, ""},
        {"N alone types", Qt::Key_N, Qt::NoModifier, true, 0, "n"},
    };
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    auto* b = new ui::SpeedButton("B_Novo", "&Novo", "Novo", f.get());
    b->move(0, 70);
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one form and button, so the count, the enabled state, the text and the
        // focus are set afresh before the key is sent.
        clicks = 0;
        b->SetEnabled(c.buttonEnabled);
        f->edit1->clear();
        f->edit1->setFocus();
        QTest::keyClick(f->edit1, c.key, c.modifiers);
        // An accelerator presses its button at once and clicks it when it
        // comes up again.
        EXPECT_EQ(b->isDown(), c.clicks > 0);
        QTRY_COMPARE(clicks, c.clicks);
        // Waiting for the button to come up also keeps one case's press from leaking into the next
        // one's isDown() check.
        QTRY_VERIFY(!b->isDown());
        EXPECT_EQ(f->edit1->text(), c.text);
        EXPECT_EQ(f->ActiveControl(), f->edit1);
    }
}

TEST_F(FormTest, ComponentsComeInTreeOrderWithTheirClassNames) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    ui::ToolBarStrip strip = ui::ToolBarStrip::Build(f.get());
    // Created without a parent; adding it to ToolBar1 puts it into the form's tree. It is listed
    // after Panel_Separator_1, which the strip had already built.
    auto* sair = new ui::SpeedButton("B_Sair", "&Sair", "Fechar a tela");
    strip.ToolBar1->Add(sair);
    auto* menu = new ui::PopupMenu(f.get());
    menu->setObjectName("PopupMenu3");
    menu->AddItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    auto* grid = new ui::DBGrid(f.get());
    grid->setObjectName("DBGrid1");

    QStringList seen;
    // A parent is listed before what it contains, as PopupMenu3 is before Sair1. ClassName gives
    // the T names for the platform's own types and the Qt name for a plain QLineEdit.
    for (QObject* c : f->Components()) seen << c->objectName() + ":" + ui::ClassName(c);
    EXPECT_EQ(seen,
              (QStringList{"Edit1:QLineEdit", "Edit2:QLineEdit", "Panel_ToolBar:TPanel",
                           "Panel_TopToolBar:TPanel", "ToolBar1:TToolBar",
                           "Panel_Separator_1:TPanel", "B_Sair:TSpeedButton", "Bevel_Panel:TBevel",
                           "PopupMenu3:TPopupMenu", "Sair1:TMenuItem", "DBGrid1:TDBGrid"}));
    // The search goes below the form's direct children: this item belongs to the menu.
    EXPECT_EQ(f->FindComponent("Sair1"), menu->Items().at(0));
    EXPECT_EQ(strip.Panel_ToolBar->height(), 37);
}

// A component built on first use: nothing until then, one object however
// often used, owned by the window and freed with it.
struct CountedComponent : QObject {
    explicit CountedComponent(QObject* owner) : QObject(owner) { ++built; }
    ~CountedComponent() override { ++freed; }
    // Shared by all instances and not reset, so the counts can still be read after the object
    // itself is gone.
    static inline int built = 0, freed = 0;
};

TEST_F(FormTest, AComponentBuiltOnFirstUseIsBuiltOnceAndFreedWithItsWindow) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    ui::BuiltOnFirstUse<CountedComponent> component(f.get());
    EXPECT_EQ(CountedComponent::built, 0);
    CountedComponent* first = component.get();
    // The arrow, the star and get() all lead to the same object, and whichever is used first
    // builds it. The count of 1 below shows that the later ones built nothing.
    EXPECT_EQ(component.operator->(), first);
    EXPECT_EQ(&*component, first);
    EXPECT_EQ(CountedComponent::built, 1);
    EXPECT_EQ(first->parent(), f.get());
    // The form goes while the wrapper is still in scope. The component is the form's child, so it
    // is the form that deletes it, not the wrapper.
    f.reset();
    EXPECT_EQ(CountedComponent::freed, 1);
}

// A window that builds its components on first use: nothing until a
// component is read, the window shows (its show handler finds them built) or
// its components are asked for; then once, in the order of the builds;
// nothing when freed unused.
class LateForm : public ui::Form {
public:
    using ui::Form::Form;
    // Takes the form so that reading the member can have the components built first. It stays null
    // until BuildComponents assigns it.
    ui::Component<QLineEdit> Edit1{this};
    ui::Component<QLineEdit> Edit2{this};
    int builds = 0;
    // Kept per class because a form's own builds field cannot be read once the form has been
    // freed.
    static inline int allBuilds = 0;
    QLineEdit* edit1SeenInBuild = nullptr;  // before Edit1 exists
    QLineEdit* edit2SeenInBuild = nullptr;  // after
    bool builtAtFormShow = false;

protected:
    void FormShow(QObject*) override { builtAtFormShow = ComponentsBuilt(); }
    void BuildComponents() override {
        ++builds;
        ++allBuilds;
        // Reading a component during the build must give its present value, here null, and not
        // start the build again; otherwise this would recurse without end.
        edit1SeenInBuild = Edit1;
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName("Edit1");
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName("Edit2");
        edit2SeenInBuild = Edit2;
        // Set during the build, so PopupMenu() has to build the components before it can return
        // anything but null.
        SetPopupMenu(new ui::PopupMenu(this));
    }
};

TEST_F(FormTest, AWindowBuildsItsComponentsOnFirstUseOnce) {
    using Use = std::function<void(LateForm&)>;
    const struct {
        const char* name;
        Use use;
    } uses[] = {
        {"a component read", [](LateForm& f) { EXPECT_NE(f.Edit2->parent(), nullptr); }},
        {"shown", [](LateForm& f) { f.show(); }},
        {"Show()",
         [](LateForm& f) {
             f.Show();
             EXPECT_TRUE(f.builtAtFormShow);
         }},
        {"ShowModal()",
         [](LateForm& f) {
             // Ends the modal loop from inside, as ShowModal would otherwise not return.
             QTimer::singleShot(0, &f, [&f] { f.SetModalResult(ui::mrOk); });
             f.ShowModal();
             EXPECT_TRUE(f.builtAtFormShow);
         }},
        {"Components()", [](LateForm& f) { EXPECT_EQ(f.Components().size(), 2); }},
        {"FindComponent()", [](LateForm& f) { EXPECT_NE(f.FindComponent("Edit1"), nullptr); }},
        {"PopupMenu()", [](LateForm& f) { EXPECT_NE(f.PopupMenu(), nullptr); }},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.name);
        std::unique_ptr<LateForm, ui::FormDeleter> f(ui::CreateForm<LateForm>(nullptr));
        EXPECT_FALSE(f->ComponentsBuilt());
        // findChildren is Qt's own and does not set off the build, so it can look at the form
        // without changing what is being tested.
        EXPECT_TRUE(f->findChildren<QLineEdit*>().isEmpty());
        u.use(*f);
        EXPECT_TRUE(f->ComponentsBuilt());
        EXPECT_EQ(f->builds, 1);
        EXPECT_EQ(f->edit1SeenInBuild, nullptr);
        // Compared with the child found by name: a component assigned during the build can be read
        // back at once, before the build has ended.
        EXPECT_EQ(f->edit2SeenInBuild, f->findChild<QLineEdit*>("Edit2"));
        // Built in their order, as if with the window: the tab order follows.
        EXPECT_EQ(f->findChildren<QLineEdit*>(), (QList<QLineEdit*>{f->Edit1, f->Edit2}));
        EXPECT_EQ(f->Edit1->nextInFocusChain(), f->Edit2.get());
        // Asking again once everything is built has no effect, so builds stays at 1.
        f->EnsureComponents();
        EXPECT_EQ(f->builds, 1);
    }
    // Freed before any use, it builds nothing on the way out.
    const int before = LateForm::allBuilds;
    // Freeing an unused form runs its destruction without reading a component, so the count over
    // all forms does not move.
    ui::CreateForm<LateForm>(nullptr)->Free();
    EXPECT_EQ(LateForm::allBuilds, before);
}

TEST_F(FormTest, ClearingTheActiveControlTakesTheFocusAway) {
    std::unique_ptr<TestForm, ui::FormDeleter> f(ui::CreateForm<TestForm>(nullptr));
    ASSERT_TRUE(testsupport::activateWindow(f.get()));
    f->edit2->setFocus();
    EXPECT_EQ(f->ActiveControl(), f->edit2);
    // A null control is a valid argument and means that no control is to have the focus.
    f->SetActiveControl(nullptr);
    EXPECT_FALSE(f->edit2->hasFocus());
}

TEST_F(FormTest, FreeingAVisibleFormLetsTheFocusLeaveWhileTheFormIsWhole) {
    // A control's exit handler reaches into its form: freeing the form while
    // the control has the focus must run it before the form comes apart.
    struct FocusWatch : QObject {
        QObject* form = nullptr;
        int leftWhole = 0, leftBroken = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Once ~TestForm has run, the object's dynamic type is that of its base and the cast
            // gives null. A FocusOut coming that late, for instance while the child widgets are
            // being deleted, would be counted as leftBroken.
            if (e->type() == QEvent::FocusOut)
                ++(dynamic_cast<TestForm*>(form) ? leftWhole : leftBroken);
            // False lets the event go on to the edit; the filter only counts.
            return false;
        }
    } watch;
    auto* f = ui::CreateForm<TestForm>(nullptr);
    watch.form = f;
    ASSERT_TRUE(testsupport::activateWindow(f));
    f->edit1->setFocus();
    ASSERT_TRUE(f->edit1->hasFocus());
    // Installed after the edit has gained the focus, so the FocusOut counted is the one that
    // Free() causes.
    f->edit1->installEventFilter(&watch);
    f->Free();
    EXPECT_EQ(watch.leftWhole, 1);
    EXPECT_EQ(watch.leftBroken, 0);
}

TEST(ScreenCursor, GuardRestoresThePreviousShapeAlsoWhenAnErrorPasses) {
    ASSERT_EQ(ui::ScreenCursor::Current(), ui::crDefault);
    try {
        ui::CursorGuard wait(ui::crSQLWait);
        EXPECT_EQ(ui::ScreenCursor::Current(), ui::crSQLWait);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        {
            // Guards nest: the inner one shows the wait cursor over the busy one, and its end
            // brings the busy cursor back, not the default.
            ui::CursorGuard hour(ui::crHourGlass);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Leaving the block by an exception destroys the outer guard before the catch is entered,
        // so by the checks below the default shape is back and no override cursor is left.
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ui::ScreenCursor::Current(), ui::crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
