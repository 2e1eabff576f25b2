#pragma once
// Base of the module's small modal parameter dialogs: a white toolbar with
// OK and Cancel, and Enter moving between the controls. Never shown by
// itself; a derived dialog adds its controls and sets its caption.

#include "platform/ui/Form.h"

namespace ui {
class Bevel;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

class TFilter5 : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TFilter5")
public:
    explicit TFilter5(QObject* owner = nullptr);

    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;  // "&OK"
    ui::SpeedButton* SpeedButton1 = nullptr;  // "&Cancela"

    // Both first take the focus away from the focused control (a data-aware
    // control hands its text to its field), then close with OK / Cancel.
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);

protected:
    // Enter: in a data grid the selected column moves right (wrapping) and
    // the key goes on to the grid; elsewhere the key is swallowed and the
    // focus moves to the next control.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};
