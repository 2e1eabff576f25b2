/*
 * Sends each beep to one process-wide handler if set, otherwise to the system beep.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace ui {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void Beep() {
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void setBeepHandler(std::function<void()> h) {
    handler() = std::move(h);
}

}  // namespace ui
