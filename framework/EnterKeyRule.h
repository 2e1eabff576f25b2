#pragma once
// The Enter-key rule of the base windows: Enter acts like Tab, except on the
// controls a base excludes. Each base carries its exclusions as a profile,
// one action per control category (ui::EnterKeyCategory); the categories are
// tested in the order data grid, memo, grid-suite view, anything else.

#include "platform/ui/EnterKey.h"

#include <QChar>

namespace ui {
class Form;
}

namespace framework {

enum class EnterAction {
    NextColumn,   // data grid: select the next column (wrapping); the key passes on
    PassKey,      // leave the key to the control (a memo gets its line break)
    NextControl,  // swallow the key and move the focus on, as Tab would
};

struct EnterKeyProfile {
    EnterAction dataGrid;
    EnterAction memo;
    EnterAction viewGrid;
    EnterAction other;

    EnterAction action(ui::EnterKeyCategory category) const;
};

// TF_Single_Form5: memos and grid-suite views keep the key.
inline constexpr EnterKeyProfile kSingleFormEnter{EnterAction::NextColumn, EnterAction::PassKey,
                                                  EnterAction::PassKey, EnterAction::NextControl};
// TF_EntryGrid5: only the data grid is excluded.
inline constexpr EnterKeyProfile kEntryGridEnter{EnterAction::NextColumn, EnterAction::NextControl,
                                                 EnterAction::NextControl,
                                                 EnterAction::NextControl};
// TF_DetailGrid5: memos keep the key, grid-suite views do not.
inline constexpr EnterKeyProfile kDetailGridEnter{EnterAction::NextColumn, EnterAction::PassKey,
                                                  EnterAction::NextControl,
                                                  EnterAction::NextControl};

// Applies the rule to a key seen by form's key preview: any key but Enter
// (character 13) is left alone; a swallowed key becomes a null QChar.
void applyEnterKeyRule(ui::Form& form, QChar& key, const EnterKeyProfile& profile);

}  // namespace framework
