/*
 * Gives a tool button its fixed look and sends both real clicks and direct calls of Click down one
 * guarded path to OnClick.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Guard.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/WindowFont.h"

namespace ui {

void applyToolButtonLook(QWidget* w) {
    w->setFont(WindowFont(true));
    SetTextColour(w, QColor(0, 0, 128), {QPalette::ButtonText, QPalette::WindowText});
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFixedSize(65, 26);
    applyToolButtonLook(this);
    // Bound to Click and not to OnClick itself, so a handler set or replaced later is the one that
    // runs.
    connect(this, &QToolButton::clicked, this, [this](bool) { Click(); });
}

SpeedButton::SpeedButton(const QString& name, const QString& caption, const QString& hint,
                         QWidget* parent)
    : SpeedButton(parent) {
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
}

void SpeedButton::Click() {
    guard(this, [&] {
        // With no handler set a click does nothing.
        if (OnClick) OnClick(this);
    });
}

}  // namespace ui
