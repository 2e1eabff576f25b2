#pragma once
// Edge alignment of child controls: each aligned child takes a strip along
// its parent's top, bottom, left or right edge (its fixed or hinted size
// across), in the order the children were aligned; a client-aligned child
// fills what is left. Children without alignment keep their own geometry.

#include "platform/ui/UiExport.h"

#include <QLayout>
#include <vector>

namespace ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Aligns w inside its parent widget (installing the layout on the parent
// when it has none).
KORVA_UI_EXPORT void setAlign(QWidget* w, Align align);
Align alignOf(const QWidget* w);

class AlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit AlignLayout(QWidget* parent = nullptr) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }
    ~AlignLayout() override;

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return QSize(0, 0); }
    void setGeometry(const QRect& r) override;

private:
    std::vector<QLayoutItem*> items_;
};

}  // namespace ui
