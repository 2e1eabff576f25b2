#pragma once
// The suite's window font: "MS Sans Serif", 11 pixels high. Where that face
// is not installed the nearest narrow sans faces stand in (Liberation Sans
// first, Arial's metric twin), so captions and cell texts keep about the
// widths the windows were laid out for instead of the wider desktop default.

#include "platform/ui/UiExport.h"

#include <QFont>

namespace ui {

KORVA_UI_EXPORT QFont WindowFont(bool bold = false);

}  // namespace ui
