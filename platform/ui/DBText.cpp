/*
 * Copies the field's display text into a label, blank without a field.
 */
#include "platform/ui/DBText.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent), DataLink(this) {}

void DBText::DataChanged() {
    db::Field* f = Field();
    setText(f ? f->DisplayText() : QString());
}

}  // namespace ui
