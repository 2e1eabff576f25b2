/*
 * Builds a bare window of fixed size with the toolbar strip on top and centres it when it is first
 * shown.
 */
#include "framework/C_Global_Form5.h"

#include "framework/FormSupport.h"
#include "platform/ui/Panels.h"

#include <QShowEvent>

TF_Global_Form5::TF_Global_Form5(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    // Single border: the window keeps its size.
    setFixedSize(398, 210);
    framework::applyButtonFaceColour(this);
    framework::applyFormFont(this, Qt::white);

    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_Separator_1 = strip.Panel_Separator_1;
}

void TF_Global_Form5::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // placed_ keeps a later show from moving the window again.
    if (!placed_ && !e->spontaneous()) {
        placed_ = true;
        framework::centerOnScreen(this);
    }
    ui::Form::showEvent(e);
}
