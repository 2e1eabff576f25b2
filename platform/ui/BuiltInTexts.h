#pragma once
// The grid's built-in texts. A localizer replaces them with a table
// (identifier -> text) in the language it selected; an identifier the table
// leaves out keeps the built-in wording.

#include "platform/ui/UiExport.h"

#include <QHash>
#include <QString>

namespace ui {

// Shown inside a grid view that has no rows.
inline constexpr const char* kGridNoDataInfoText = "GridNoDataInfoText";

QString builtInText(const QString& id, const QString& builtIn);
// An empty table gives every built-in wording back.
KORVA_UI_EXPORT void setBuiltInTexts(const QHash<QString, QString>& texts);

}  // namespace ui
