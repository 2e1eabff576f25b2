/*
 * Keeps one radio button per item text in an exclusive group whose button ids are the item
 * positions, so the checked id is the item index. A change of texts or columns deletes and
 * recreates the buttons and then restores the choice, so a pointer got from Button does not
 * outlive it. User clicks reach OnClick through the guard.
 */
#include "platform/ui/RadioGroup.h"

#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    new QGridLayout(this);
    // idClicked comes from user clicks and not from setChecked, which keeps SetItemIndex silent.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        guard(this, [&] {
            if (OnClick) OnClick(this);
        });
    });
}

void RadioGroup::SetItems(const QStringList& items) {
    const int keep = ItemIndex();
    items_ = items;
    rebuild();
    // The choice is kept by position, not by text; a position past the new end becomes none.
    SetItemIndex(keep < items.size() ? keep : -1);
}

void RadioGroup::SetColumns(int columns) {
    const int keep = ItemIndex();
    columns_ = std::max(1, columns);
    rebuild();
    SetItemIndex(keep);
}

void RadioGroup::rebuild() {
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    const int n = int(items_.size());
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, so the columns hold 3, 3 and 1.
    const int perColumn = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
    }
}

int RadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < int(items_.size())) {
        group_->button(index)->setChecked(true);
        return;
    }
    // No item: the exclusive group has to let go for a moment.
    if (QAbstractButton* b = group_->checkedButton()) {
        group_->setExclusive(false);
        b->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}

}  // namespace ui
