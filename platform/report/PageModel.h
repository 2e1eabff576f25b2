#pragma once
// The laid-out report: pages of drawing operations in millimetres from the
// page's top left corner. Layout writes it once; every output (viewer, PDF,
// printer, image) only reads it, so two outputs of one document are alike.

#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace report {

enum class OpKind { Text, Line, Rect, RoundRect, Image, CheckBox, Fill };

struct Op {
    OpKind kind = OpKind::Text;
    QRectF rect;   // mm on the page; a line runs from topLeft to bottomRight
    QString text;  // one line of text, already formatted
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft;
    double penWidth = 0.75;  // points
    QColor pen = Qt::black;
    QColor brush;  // invalid: not filled
    double radius = 0;
    QImage image;
    bool stretchImage = true;
    bool checked = false;
    QString source;                  // name of the item it came from
    bool awaitsPageNumbers = false;  // layout only: text still holds %1 / %2
};

struct Page {
    QSizeF size;  // mm
    std::vector<Op> ops;
};

struct Document {
    QString title;
    std::vector<Page> pages;
    int PageCount() const { return int(pages.size()); }
};

// A readable dump of one page, one operation a line: kind, rectangle in
// tenths of a millimetre, font, text. Used by the golden page-model tests.
KORVA_REPORT_EXPORT QString dumpPage(const Page& page, int number);
KORVA_REPORT_EXPORT QString dumpDocument(const Document& document);

}  // namespace report
