#pragma once
// Fonts and text measures of the report engine. Report fonts are named as the
// forms name them (Arial, Courier New, ...); they resolve to their metric
// twins from fonts-liberation, so texts keep the designed widths. Measures
// are taken at a fixed high resolution, independent of the screen.

#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

#include <QFont>
#include <QStringList>

namespace report {

// The font to draw a FontSpec with (a metric twin when the family is one of
// the usual office fonts).
KORVA_REPORT_EXPORT QFont resolveFont(const FontSpec& spec);

KORVA_REPORT_EXPORT double textWidth(const QString& text, const FontSpec& font);  // mm
KORVA_REPORT_EXPORT double lineHeight(const FontSpec& font);                      // mm
double ascent(const FontSpec& font);                                              // mm

// Breaks a text into lines no wider than `width` mm: at line breaks, then at
// blanks; a word wider than the width is broken between characters.
KORVA_REPORT_EXPORT QStringList wrapText(const QString& text, const FontSpec& font, double width);

}  // namespace report
