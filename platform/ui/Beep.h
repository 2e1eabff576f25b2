#pragma once
// The default beep of a refused key. Tests count beeps through setBeepHandler.

#include <functional>

namespace ui {

void Beep();
// Replaces the beep (empty: the system beep again).
void setBeepHandler(std::function<void()> handler);

}  // namespace ui
