#pragma once
// Answers of modal forms and message boxes, with the toolkit's usual values
// (6 is "yes": callers compare against these numbers).

namespace ui {

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

}  // namespace ui
