#pragma once
// Reads every row of an open query for a control that shows many rows (grid,
// lookup list, control grid) without a visible move: the query's signals and
// its AfterScroll event are held back during the walk, and the current row,
// Bof and Eof are restored afterwards. Works in browse state only, because a
// move would post a row being edited: returns false (and visits nothing) in
// any other state.

#include "platform/db/Query.h"

#include <functional>

namespace ui {

bool scanRows(db::Query& q, const std::function<void(int row)>& visit);

}  // namespace ui
