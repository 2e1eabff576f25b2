/*
 * Sorts a focused widget by climbing its parents, so an inner editor counts as the grid or memo
 * around it; the same climb finds the grid to advance.
 */
#include "platform/ui/EnterKey.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/ViewGrid.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {
template <class T>
T* enclosing(const QWidget* w) {
    for (QWidget* p = const_cast<QWidget*>(w); p; p = p->parentWidget()) {
        if (auto* t = qobject_cast<T*>(p)) return t;
        // Tested after the cast, so the window itself can match but its parent window cannot.
        if (p->isWindow()) break;
    }
    return nullptr;
}
}  // namespace

EnterKeyCategory enterKeyCategory(const QWidget* focused) {
    if (!focused) return EnterKeyCategory::Other;
    if (enclosing<DBGrid>(focused)) return EnterKeyCategory::DataGrid;
    if (enclosing<QPlainTextEdit>(focused) || enclosing<QTextEdit>(focused))
        return EnterKeyCategory::Memo;
    if (enclosing<ViewGrid>(focused)) return EnterKeyCategory::ViewGrid;
    return EnterKeyCategory::Other;
}

bool advanceGridColumn(QWidget* w) {
    DBGrid* grid = enclosing<DBGrid>(w);
    if (!grid || grid->ColumnCount() == 0) return false;
    // With 3 columns, index 1 moves to 2, and index 2 gives 3, which wraps to 0.
    const int next = grid->SelectedIndex() + 1;
    grid->SetSelectedIndex(next >= grid->ColumnCount() ? 0 : next);
    return true;
}

}  // namespace ui
