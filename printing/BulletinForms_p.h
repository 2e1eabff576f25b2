#pragma once
// What the two drawn bulletin forms share: their paper, masks, column rules,
// the kind's check box and the observation's box.

#include "platform/report/Report.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace printing::forms {

// The side of a kind's check box, mm; its label starts after it.
inline constexpr double kCheckBox = 6.3;

// The observation's box on each form: width and height in mm, 7 pt.
inline constexpr double kObservationWidth = 172.8;
inline constexpr double kObservationHeight1 = 53.4;  // ppReport1
inline constexpr double kObservationHeight3 = 13.8;  // ppReport3

inline report::FontSpec observationFont() {
    report::FontSpec font;
    font.pointSize = 7;
    return font;
}

// "Ofício" paper, 215.9 x 355.6 mm, and the forms' margins.
inline void setOficio(report::Report& r, const QString& title) {
    r.Title = title;
    r.Page.Paper = QSizeF(215.9, 355.6);
    r.Page.Landscape = false;
    r.Page.Margins = QMarginsF(1.5, 1.2, 1.3, 0.8);
}

inline const QString kInteger = QStringLiteral("#,0;-#,0");
inline const QString kAmount = QStringLiteral("#,0.00;-#,0.00");
inline const QString kAmountBrackets = QStringLiteral("#,0.00;(#,0.00)");
inline const QString kDate = QStringLiteral("dd/mm/yyyy");

// The column rules of the purchase sections: kind, heads, unit value, taxed
// value, weight, then boxes II / IV with certificate and credit.
inline constexpr double kColumns1[] = {8.0, 32.5, 50.0, 70.0, 105.0, 138.0, 158.0, 210.0};
inline constexpr double kColumns3[] = {14.0, 44.0, 74.0, 108.0, 154.0, 210.0};

}  // namespace printing::forms
