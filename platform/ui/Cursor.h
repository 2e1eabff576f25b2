#pragma once
// The screen cursor: one process-wide shape that overrides every window's
// own cursor while it is not crDefault, and a guard that sets it for a scope
// and puts the previous shape back on every path, errors included.

#include "platform/ui/UiExport.h"

#include <Qt>

namespace ui {

enum Cursor { crDefault, crArrow, crHourGlass, crSQLWait, crNo, crIBeam, crHandPoint, crCross };

// Qt shape of a cursor (crDefault gives the arrow).
KORVA_UI_EXPORT Qt::CursorShape cursorShape(Cursor c);

class KORVA_UI_EXPORT ScreenCursor {
public:
    static Cursor Current();
    // crDefault removes the override; any other shape replaces it.
    static void Set(Cursor c);
};

class CursorGuard {
public:
    explicit CursorGuard(Cursor c) : saved_(ScreenCursor::Current()) { ScreenCursor::Set(c); }
    ~CursorGuard() { ScreenCursor::Set(saved_); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    Cursor saved_;
};

}  // namespace ui
