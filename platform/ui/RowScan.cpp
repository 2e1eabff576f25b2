/*
 * Walks a query from first to last row, handing the visitor a 0-based row number, while a local
 * object puts back the position and the scroll handler even if the visitor throws.
 */
#include "platform/ui/RowScan.h"

#include <QSignalBlocker>

namespace ui {

bool scanRows(db::Query& q, const std::function<void(int row)>& visit) {
    if (q.State() != db::DataSetState::Browse) return false;
    if (q.IsEmpty()) return true;

    const int recNo = q.RecNo();
    const bool bof = q.Bof();
    const bool eof = q.Eof();
    QSignalBlocker block(&q);
    // Declared after the signal blocker and so destroyed before it: the restoring move is still
    // silent, and AfterScroll returns only after that move.
    struct Restore {
        db::Query& q;
        db::Query::Event afterScroll;
        int recNo;
        bool bof, eof;
        ~Restore() {
            try {
                if (bof && recNo == 1)
                    q.First();
                else if (eof)
                    q.Last();
                else
                    q.SetRecNo(recNo);
            } catch (...) {
                // Browse-state moves over rows in memory do not fail.
            }
            q.AfterScroll = std::move(afterScroll);
        }
    } restore{q, std::move(q.AfterScroll), recNo, bof, eof};
    // Moving the handler out need not leave it empty, so it is cleared before the walk.
    q.AfterScroll = nullptr;

    int row = 0;
    for (q.First(); !q.Eof(); q.Next()) visit(row++);
    return true;
}

}  // namespace ui
