#pragma once
// TF_Global_Form5: the plain base of the suite's simple windows. A layout
// only: the white toolbar strip across the top (Panel_ToolBar with its
// 5-high margin Panel_TopToolBar, ToolBar1 and the separator line
// Bevel_Panel), 398 x 210, single border, centred on the screen.
// Subclasses put their controls below the strip (ui::setAlign) and replace
// the caption.

#include "platform/ui/Form.h"

namespace ui {
class Bevel;
class Panel;
class ToolBar;
}  // namespace ui

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_Global_Form5")
public:
    explicit TF_Global_Form5(QObject* owner = nullptr);

    // ---- components ----
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::Panel* Panel_Separator_1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
};
