#pragma once
// Text colours of a window's look (a form's black, the suite's navy).
//
// The colour is given to the enabled states only, the active and the
// inactive window; a disabled control keeps the desktop's greyed text, so it
// still looks disabled whatever colour its window's texts have.

#include "platform/ui/UiExport.h"

#include <QColor>
#include <QPalette>
#include <initializer_list>

class QWidget;

namespace ui {

// The roles that carry a control's text: labels, check boxes and radio
// buttons (WindowText), edits and lists (Text), buttons (ButtonText).
inline constexpr std::initializer_list<QPalette::ColorRole> kTextRoles = {
    QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

// Sets `roles` of w's palette to `colour` while enabled (see above); w's
// children inherit it.
KORVA_UI_EXPORT void SetTextColour(QWidget* w, const QColor& colour,
                                   std::initializer_list<QPalette::ColorRole> roles = kTextRoles);

}  // namespace ui
