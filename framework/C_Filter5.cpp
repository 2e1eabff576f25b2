#include "framework/C_Filter5.h"

#include "framework/EnterKeyRule.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

TFilter5::TFilter5(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("Filter5"));
    SetCaption(QStringLiteral("Filter5"));
    SetKeyPreview(true);

    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"),
                                       QString(), ToolBar1);
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    ToolBar1->Add(SpeedButton2);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"),
                                       QString(), ToolBar1);
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    ToolBar1->Add(SpeedButton1);
}

void TFilter5::SpeedButton2Click(QObject*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrCancel);
}

namespace {
// Only a data grid keeps Enter (its selected column moves); every other
// control, memos included, hands the focus on.
constexpr framework::EnterKeyProfile kFilter5Enter{
    framework::EnterAction::NextColumn, framework::EnterAction::NextControl,
    framework::EnterAction::NextControl, framework::EnterAction::NextControl};
}  // namespace

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    if (Key != QChar(13) || !ActiveControl()) return;
    try {
        framework::applyEnterKeyRule(*this, Key, kFilter5Enter);
    } catch (...) {
        // A control that refuses to let the focus go keeps it; Enter does nothing more.
    }
}
