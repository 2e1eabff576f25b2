/*
 * Lays out children as strips cut one after another from the parent's rectangle, with the
 * remainder going to the client. The alignment lives in a dynamic property on each widget, which
 * setAlign writes and the layout reads back on each pass. The order of the items decides who gets
 * the corners, and hidden widgets take no space.
 */
#include "platform/ui/AlignLayout.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr const char* kAlignProperty = "korvaAlign";

// Extent of a strip: the fixed size when the control has one, else its hint.
int extent(const QWidget* w, bool vertical) {
    // Equal minimum and maximum sizes are how Qt expresses a fixed size.
    if (vertical)
        return w->minimumHeight() == w->maximumHeight() ? w->minimumHeight()
                                                        : w->sizeHint().height();
    return w->minimumWidth() == w->maximumWidth() ? w->minimumWidth() : w->sizeHint().width();
}
}  // namespace

Align alignOf(const QWidget* w) {
    return static_cast<Align>(w->property(kAlignProperty).toInt());
}

void setAlign(QWidget* w, Align align) {
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    w->setProperty(kAlignProperty, int(align));
    auto* layout = qobject_cast<AlignLayout*>(parent->layout());
    if (!layout) {
        // The property is already stored, but the other layout keeps control of the geometry.
        if (parent->layout()) return;  // the parent is laid out some other way
        layout = new AlignLayout(parent);
    }
    // Removing first prevents a duplicate item and moves a realigned widget to the end of the
    // order. With Align::None it just leaves the layout.
    layout->removeWidget(w);
    if (align != Align::None) layout->addWidget(w);
    layout->invalidate();
}

AlignLayout::~AlignLayout() {
    for (QLayoutItem* item : items_) delete item;
}

QLayoutItem* AlignLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[index] : nullptr;
}

// The caller becomes owner of the returned item; the destructor frees only those still in the
// list.
QLayoutItem* AlignLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[index];
    items_.erase(items_.begin() + index);
    return item;
}

// Adds up strip heights and widths separately; the client contributes nothing.
QSize AlignLayout::sizeHint() const {
    int w = 0, h = 0;
    for (QLayoutItem* item : items_) {
        QWidget* c = item->widget();
        if (!c || c->isHidden()) continue;
        switch (alignOf(c)) {
            case Align::Top:
            case Align::Bottom:
                h += extent(c, true);
                break;
            case Align::Left:
            case Align::Right:
                w += extent(c, false);
                break;
            default:
                break;
        }
    }
    return QSize(w, h);
}

void AlignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // What is still free. In a 100 by 100 area, a Top strip of 20 and then a Left strip of 30
    // leave the client 70 by 80 at (30, 20); with Left first, it would run the full height.
    QRect r = rect;
    QWidget* client = nullptr;
    for (QLayoutItem* item : items_) {
        QWidget* c = item->widget();
        if (!c || c->isHidden()) continue;
        switch (alignOf(c)) {
            case Align::Top: {
                const int h = extent(c, true);
                c->setGeometry(r.left(), r.top(), r.width(), h);
                r.setTop(r.top() + h);
                break;
            }
            case Align::Bottom: {
                const int h = extent(c, true);
                // QRect::bottom() is inclusive, hence the + 1: with bottom 99 and height 20 the
                // strip starts at 80, and the free area then ends at 79.
                c->setGeometry(r.left(), r.bottom() - h + 1, r.width(), h);
                r.setBottom(r.bottom() - h);
                break;
            }
            case Align::Left: {
                const int w = extent(c, false);
                c->setGeometry(r.left(), r.top(), w, r.height());
                r.setLeft(r.left() + w);
                break;
            }
            case Align::Right: {
                const int w = extent(c, false);
                c->setGeometry(r.right() - w + 1, r.top(), w, r.height());
                r.setRight(r.right() - w);
                break;
            }
            case Align::Client:
                // Placed after the loop, since later strips still shrink the free area.
                client = c;
                break;
            case Align::None:
                break;
        }
    }
    if (client) client->setGeometry(r);
}

}  // namespace ui
