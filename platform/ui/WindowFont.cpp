/*
 * Builds the font from families tried in order, sized in pixels so the screen's resolution does
 * not scale it.
 */
#include "platform/ui/WindowFont.h"

#include <QStringList>

namespace ui {

QFont WindowFont(bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")});
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

}  // namespace ui
