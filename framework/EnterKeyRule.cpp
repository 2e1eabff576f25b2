/*
 * Turns Enter into movement between controls or grid columns. The focused control's category
 * selects an action from the profile, and applyEnterKeyRule carries it out. The key is cleared
 * only for NextControl, so a caller can tell from it whether Enter was swallowed.
 */
#include "framework/EnterKeyRule.h"

#include "platform/ui/Form.h"

namespace framework {

EnterAction EnterKeyProfile::action(ui::EnterKeyCategory category) const {
    switch (category) {
        case ui::EnterKeyCategory::DataGrid:
            return dataGrid;
        case ui::EnterKeyCategory::Memo:
            return memo;
        case ui::EnterKeyCategory::ViewGrid:
            return viewGrid;
        case ui::EnterKeyCategory::Other:
            break;
    }
    // Placed after the switch, so a category without a case of its own also gets this action.
    return other;
}

void applyEnterKeyRule(ui::Form& form, QChar& key, const EnterKeyProfile& profile) {
    if (key.unicode() != 13) return;
    QWidget* focused = form.ActiveControl();
    switch (profile.action(ui::enterKeyCategory(focused))) {
        case EnterAction::NextColumn:
            ui::advanceGridColumn(focused);
            break;
        case EnterAction::PassKey:
            break;
        case EnterAction::NextControl:
            // Swallowed first, so the control never sees it (no beep, no character).
            key = QChar();
            form.SelectNext(true);
            break;
    }
}

}  // namespace framework
