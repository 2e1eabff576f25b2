/*
 * Changes a copy of the widget's present palette and sets it back, so roles and colour groups not
 * named keep their colours.
 */
#include "platform/ui/TextColour.h"

#include <QWidget>

namespace ui {

void SetTextColour(QWidget* w, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, colour);
    w->setPalette(p);
}

}  // namespace ui
