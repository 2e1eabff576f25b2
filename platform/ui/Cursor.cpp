/*
 * Keeps one process-wide cursor shape in a function-local static and mirrors it in Qt's
 * application override. Set compares the stored shape with the requested one to decide whether to
 * push, change or pop that override.
 */
#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
Cursor& current() {
    static Cursor c = crDefault;
    return c;
}
}  // namespace

Qt::CursorShape cursorShape(Cursor c) {
    switch (c) {
        case crDefault:
        case crArrow:
            return Qt::ArrowCursor;
        case crHourGlass:
            return Qt::WaitCursor;
        case crSQLWait:
            return Qt::BusyCursor;
        case crNo:
            return Qt::ForbiddenCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crCross:
            return Qt::CrossCursor;
    }
    return Qt::ArrowCursor;
}

Cursor ScreenCursor::Current() {
    return current();
}

void ScreenCursor::Set(Cursor c) {
    Cursor& cur = current();
    // Without this, setting crDefault twice would take the first branch below and push an arrow
    // override.
    if (c == cur) return;
    // One override at most: Qt's override stack is kept at depth 0 or 1.
    if (qGuiApp) {
        // From crDefault, crHourGlass pushes, crSQLWait then changes that same entry, and
        // crDefault pops it.
        if (cur == crDefault)
            QGuiApplication::setOverrideCursor(QCursor(cursorShape(c)));
        else if (c == crDefault)
            QGuiApplication::restoreOverrideCursor();
        else
            QGuiApplication::changeOverrideCursor(QCursor(cursorShape(c)));
    }
    cur = c;
}

}  // namespace ui
