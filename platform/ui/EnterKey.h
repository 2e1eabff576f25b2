#pragma once
// The control categories of the Enter-key rule of the base windows, tested
// in this order: a data grid (DBGrid, its cell editor included), a memo
// (multi-line text: DBMemo, QPlainTextEdit, QTextEdit), the inner control of
// a grid-suite view (ViewGrid), anything else.

#include "platform/ui/UiExport.h"

class QWidget;

namespace ui {

enum class EnterKeyCategory { DataGrid, Memo, ViewGrid, Other };

KORVA_UI_EXPORT EnterKeyCategory enterKeyCategory(const QWidget* focused);

// Moves a data grid's selected column one to the right, from the last
// column back to the first. Returns false when w is not a data grid.
KORVA_UI_EXPORT bool advanceGridColumn(QWidget* w);

}  // namespace ui
