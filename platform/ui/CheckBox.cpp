/*
 * Forwards Qt's clicked signal, which setChecked does not emit, to OnClick inside guard; an unset
 * OnClick is skipped.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Guard.h"

namespace ui {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, [this](bool) {
        guard(this, [&] {
            if (OnClick) OnClick(this);
        });
    });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : CheckBox(parent) {
    setText(caption);
}

}  // namespace ui
