#pragma once
// Acting inside a modal run from a test: the step waits in the event loop
// until the state it needs holds (a window shown, a question asked), then
// runs. Modal windows run nested loops, so a step scheduled before the call
// that shows a window runs inside that window's run.

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Runs `act` once `ready` holds, trying on each pass of the event loop for
// about five seconds; never running it is a test failure. The step is
// dropped with `context`.
inline void whenReady(std::function<bool()> ready, std::function<void()> act, QObject* context,
                      int passesLeft = 5000) {
    QTimer::singleShot(1, context, [=] {
        if (ready()) {
            act();
        } else if (passesLeft > 0) {
            whenReady(ready, act, context, passesLeft - 1);
        } else {
            ADD_FAILURE() << "the awaited state never came";
        }
    });
}

// Shows w (when hidden) and makes it the active window, as a click on it
// would, so that keys and focus changes reach it; false when the platform
// refused.
inline bool activateWindow(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

}  // namespace testsupport
