#pragma once
// The default beep of a refused key. Tests count beeps through setBeepHandler.

#include "platform/ui/UiExport.h"

#include <functional>

namespace ui {

void Beep();
// Replaces the beep (empty: the system beep again).
KORVA_UI_EXPORT void setBeepHandler(std::function<void()> handler);

}  // namespace ui
