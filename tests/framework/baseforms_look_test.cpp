// The look the base windows give their controls: whatever colour a window's
// texts have, a disabled control keeps the desktop's greyed text.

#include "entrygrid5_fixture.h"

#include "framework/C_Filter5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_Global_Form5.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextColour.h"

#include <QApplication>

namespace basetest {
namespace {

// Builds windows of several bases and checks that their disabled controls keep the text colours of
// the desktop palette. Each case holds a function that makes its window, so nothing is built while
// the cases are being registered, before a fixture exists. The test then adds a disabled check box
// and compares the palettes of the window and everything in it.
struct WindowCase {
    const char* name;
    std::function<ui::Form*()> create;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class DisabledLook : public BaseFormsFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DisabledLook, DisabledControlsKeepTheGreyedTextOfTheDesktop) {
    // Takes ownership of the raw pointer the case returns; the check box below goes with its
    // parent window.
    FormPtr<ui::Form> window(GetParam().create());
    auto* box = new ui::CheckBox(QStringLiteral("Gerar Agrupado"), window.get());
    box->SetEnabled(false);
    const QPalette look = box->palette();
    // The desktop must itself tell disabled from active text, otherwise a disabled box could not
    // be seen as greyed.
    EXPECT_NE(look.color(QPalette::Disabled, QPalette::WindowText),
              look.color(QPalette::Active, QPalette::WindowText));

    // No control of the window carries a text colour of its own when disabled.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns descendants only, so the window has to be added by hand.
    widgets.prepend(window.get());
    for (QWidget* w : widgets) {
        // The application's palette for this kind of widget, before any colour set on the window
        // or control; only the disabled group is compared, as active text may be coloured freely.
        const QPalette desktop = QApplication::palette(w);
        for (QPalette::ColorRole role : ui::kTextRoles)
            EXPECT_EQ(w->palette().color(QPalette::Disabled, role),
                      desktop.color(QPalette::Disabled, role))
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " role "
                << int(role);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DisabledLook,
    ::testing::Values(
        WindowCase{"Global", [] { return ui::CreateForm<TF_Global_Form5>(nullptr); }},
        WindowCase{"Single", [] { return ui::CreateForm<TestSingleWindow>(nullptr); }},
        WindowCase{"List", [] { return ui::CreateForm<TestListWindow>(nullptr); }},
        WindowCase{"Filter", [] { return ui::CreateForm<TF_FiltroGlobal2>(nullptr); }},
        WindowCase{"Filter5", [] { return ui::CreateForm<TFilter5>(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace basetest
