// The event guard: what happens to each kind of exception that leaves a
// handler, with and without an installed handler, nested handlers, and
// handlers run by Qt from a real click.

#include "ui_test_support.h"

#include "platform/db/Types.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SpeedButton.h"

#include <QTest>
#include <functional>

namespace {

// One kind of throw and what it must lead to. The raise callback runs inside the guard, so each
// throw starts from within a guarded handler. The text field stays empty where reachesHandler is
// false, because the tests then expect no text at all.
struct Raised {
    const char* name;
    std::function<void()> raise;
    bool reachesHandler;
    QString text;  // what the handler (or the message box) gets
};

class GuardTest : public ::testing::TestWithParam<Raised> {};

// The last entry throws an int, which has no what(), so the guard must supply a fixed text of its
// own. The accented text checks that what() is read as UTF-8 on the way to the handler and to the
// message box.
const Raised kRaised[] = {
    {"Abort", [] { throw db::Abort(); }, false, {}},
    {"DatabaseError", [] { throw db::Error("ORA-00001: restrição exclusiva violada"); }, true,
     "ORA-00001: restrição exclusiva violada"},
    {"RuntimeError", [] { throw std::runtime_error("falhou"); }, true, "falhou"},
    {"NotAnException", [] { throw 42; }, true, "Erro desconhecido"},
};

// Both branches end with the script still empty: once an OnException is installed, no message box
// may appear, neither for a reported error nor for the Abort.
TEST_P(GuardTest, InstalledHandlerGetsEveryErrorButTheSilentAbort) {
    const Raised& c = GetParam();
    ui::Application app;
    QObject sender;
    QStringList seen;
    QObject* seenSender = nullptr;
    // The lambda writes to locals by reference. This works because the guard calls it before
    // returning, while seen and seenSender still exist.
    app.OnException = [&](QObject* s, const std::exception& e) {
        seenSender = s;
        seen << QString::fromUtf8(e.what());
    };
    // The script stands in for real message boxes, so an unexpected box would be recorded here and
    // fail the test instead of waiting for a click.
    ui::MessageBoxScript script;
    bool after = false;
    ui::guard(&sender, c.raise);
    // An exception leaving the guard would skip this line and end the test as failed.
    after = true;  // the guard returned: nothing escaped
    EXPECT_TRUE(after);
    if (c.reachesHandler) {
        EXPECT_EQ(seen, QStringList{c.text});
        EXPECT_EQ(seenSender, &sender);
    } else {
        EXPECT_TRUE(seen.isEmpty());
    }
    EXPECT_TRUE(script.shown().empty());
}

// No Application is created here, so there is no OnException to call and the guard has to report
// the error itself.
TEST_P(GuardTest, WithoutHandlerAPlainMessageBoxShowsTheText) {
    const Raised& c = GetParam();
    ui::MessageBoxScript script;
    QObject sender;
    ui::guard(&sender, c.raise);
    if (c.reachesHandler) {
        // Fatal on purpose: without exactly one recorded box, the index [0] below could read past
        // the end.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, c.text);
        EXPECT_EQ(script.shown()[0].type, ui::mtError);
        EXPECT_EQ(script.shown()[0].buttons, ui::mbOK);
    } else {
        EXPECT_TRUE(script.shown().empty());
    }
}

// The name of each kind becomes the suffix of its test name, so it must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, GuardTest, ::testing::ValuesIn(kRaised),
                         [](const auto& info) { return std::string(info.param.name); });

// Two guarded clicks are nested here. The inner one must pass its error on instead of reporting
// it, which is why the line after inner.Click() is skipped. The outer one reports it, and the
// single entry in seen shows that it was reported once and not at both levels.
TEST(GuardNesting, InnerHandlerErrorTravelsToTheOuterHandlerAndStopsIt) {
    ui::Application app;
    QStringList seen;
    app.OnException = [&](QObject*, const std::exception& e) { seen << e.what(); };
    ui::SpeedButton inner;
    inner.OnClick = [](QObject*) { throw std::runtime_error("interno"); };
    ui::MenuItem outer;
    bool continued = false;
    outer.OnClick = [&](QObject*) {
        inner.Click();  // a menu entry clicking its button
        continued = true;
    };
    outer.Click();
    EXPECT_FALSE(continued);
    EXPECT_EQ(seen, QStringList{"interno"});
}

// The first error goes to OnException, which throws a second one. The box shows the second text
// alone: "original" has been handed over already and isn't shown again.
TEST(GuardNesting, HandlerThatFailsItselfFallsBackToTheMessageBox) {
    ui::Application app;
    app.OnException = [](QObject*, const std::exception&) {
        throw db::Error("mensagem_erro falhou");
    };
    ui::MessageBoxScript script;
    ui::guard(nullptr, [] { throw std::runtime_error("original"); });
    EXPECT_EQ(script.texts(), QStringList{"mensagem_erro falhou"});
}

// An Abort thrown by OnException ends the matter quietly, even though the error that started it
// was a real one.
TEST(GuardNesting, AbortFromTheHandlerIsSilent) {
    ui::Application app;
    app.OnException = [](QObject*, const std::exception&) { throw db::Abort(); };
    ui::MessageBoxScript script;
    ui::guard(nullptr, [] { throw std::runtime_error("x"); });
    EXPECT_TRUE(script.shown().empty());
}

// Application objects behave like a stack. The inner block matters: when second is destroyed at
// its end, first becomes current again and its handler gets the next error, hence the order
// "second", "first".
TEST(GuardNesting, NewestApplicationObjectIsTheCurrentOne) {
    ui::Application first;
    QStringList seen;
    first.OnException = [&](QObject*, const std::exception&) { seen << "first"; };
    {
        ui::Application second;
        second.OnException = [&](QObject*, const std::exception&) { seen << "second"; };
        EXPECT_EQ(ui::Application::Current(), &second);
        ui::guard(nullptr, [] { throw std::runtime_error("x"); });
    }
    EXPECT_EQ(ui::Application::Current(), &first);
    ui::guard(nullptr, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(seen, (QStringList{"second", "first"}));
}

// The error starts in a real mouse event, so it must be caught before it unwinds into Qt's event
// code. The second click shows that the button still answers after the first failure.
TEST(GuardFromQt, MouseClickOnAButtonRoutesItsErrorAndTheLoopGoesOn) {
    ui::Application app;
    QStringList seen;
    app.OnException = [&](QObject* s, const std::exception& e) {
        seen << s->objectName() + ": " + e.what();
    };
    QWidget window;
    // The window owns the button and deletes it. The first argument serves as the object name,
    // which the handler puts in front of the error text.
    auto* button = new ui::SpeedButton("B_Teste", "&Teste", "dica", &window);
    button->OnClick = [](QObject*) { throw db::Error("falha no clique"); };
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{"B_Teste: falha no clique", "B_Teste: falha no clique"}));
}

TEST(GuardFromQt, ConnectGuardedRunsPlainSignalsThroughTheGuard) {
    ui::Application app;
    QStringList seen;
    app.OnException = [&](QObject*, const std::exception& e) { seen << e.what(); };
    QObject source;
    // Set before connecting, so this change of name isn't reported. The later change to "novo"
    // emits the signal once, with the new name as its argument, and that becomes the error text.
    source.setObjectName("fonte");
    ui::connectGuarded(&source, &QObject::objectNameChanged,
                       [&](const QString& name) { throw std::runtime_error(name.toStdString()); });
    source.setObjectName("novo");
    EXPECT_EQ(seen, QStringList{"novo"});
}

}  // namespace
