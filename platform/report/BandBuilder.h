#pragma once
// Builds the printables of one band of a report: labels, data fields, values
// set by code, rounded boxes and rules, check boxes, memos and child reports
// of lines. Positions are the left and top edges in millimetres within the
// band; items get names of their kind, a count and the band's name unless
// given one. The band owns what is added.

#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QStringList>
#include <algorithm>
#include <memory>

namespace report {

class BandBuilder {
public:
    explicit BandBuilder(report::Band* band) : band_(band) {}

    report::Item* label(const QString& text, double x, double y, double points, bool bold = false) {
        report::FontSpec font;
        font.pointSize = points;
        font.bold = bold;
        report::Item* item = band_->Add(
            report::ItemKind::Label, name("Label"),
            // Room to spare: the printer's and the screen's fonts hint differently.
            QRectF(x, y, report::textWidth(text, font) * 1.08 + 1.0, report::lineHeight(font)));
        item->Text = text;
        item->Font = font;
        return item;
    }
    // Lines of a column heading from (x, y), centred over the column that
    // runs from columnLeft to columnRight.
    void heading(const QStringList& lines, double x, double y, double columnLeft,
                 double columnRight, bool firstBold) {
        const double width = std::max(1.0, columnLeft + columnRight - 2 * x);
        report::FontSpec font;
        font.pointSize = 7;
        const double lh = report::lineHeight(font);
        for (int i = 0; i < lines.size(); ++i) {
            report::Item* item = label(lines[i], x, y + i * lh, 7, firstBold && i == 0);
            item->Rect.setWidth(width);
            item->Alignment = Qt::AlignHCenter;
        }
    }
    report::Item* field(const QString& fieldName, report::DataPipeline* data, double x, double y,
                        double width, double points, const QString& mask = {},
                        Qt::Alignment alignment = Qt::AlignLeft) {
        report::FontSpec font;
        font.pointSize = points;
        report::Item* item = band_->Add(report::ItemKind::DBText, name("DBText"),
                                        QRectF(x, y, width, report::lineHeight(font)));
        item->DataField = fieldName;
        item->Pipeline = data;
        item->DisplayFormat = mask;
        item->Font = font;
        item->Alignment = alignment;
        return item;
    }
    report::Item* number(const QString& fieldName, report::DataPipeline* data, double x, double y,
                         double width, double points, const QString& mask) {
        return field(fieldName, data, x, y, width, points, mask, Qt::AlignRight);
    }
    // A value set by the report's code (Item::Value), right-aligned.
    report::Item* variable(const QString& itemName, double x, double y, double width, double points,
                           const QString& mask) {
        report::FontSpec font;
        font.pointSize = points;
        report::Item* item = band_->Add(report::ItemKind::Variable, itemName,
                                        QRectF(x, y, width, report::lineHeight(font)));
        item->Font = font;
        item->Alignment = Qt::AlignRight;
        item->DisplayFormat = mask;
        return item;
    }
    // Rules that span a section's lines grow with the band when they do.
    void stretching(bool on) { stretch_ = on; }
    report::Item* box(double x, double y, double w, double h, double radius = 2.0) {
        report::Item* item = band_->Add(report::ItemKind::Shape, name("Shape"), QRectF(x, y, w, h));
        item->Shape = report::ShapeKind::RoundRect;
        item->CornerRadius = radius;
        item->StretchWithBand = stretch_;
        return item;
    }
    void hline(double x, double y, double w) {
        report::Item* item = band_->Add(report::ItemKind::Shape, name("Line"), QRectF(x, y, w, 0));
        item->Shape = report::ShapeKind::HorizontalLine;
    }
    void vline(double x, double y, double h) {
        report::Item* item = band_->Add(report::ItemKind::Shape, name("Line"), QRectF(x, y, 0, h));
        item->Shape = report::ShapeKind::VerticalLine;
        item->StretchWithBand = stretch_;
    }
    report::Item* checkBox(const QString& itemName, double x, double y, double side) {
        return band_->Add(report::ItemKind::CheckBox, itemName, QRectF(x, y, side, side));
    }
    // A text of a field broken into lines at words, within its box.
    report::Item* memo(const QString& fieldName, report::DataPipeline* data, double x, double y,
                       double w, double h, const report::FontSpec& font) {
        report::Item* item = band_->Add(report::ItemKind::Memo, name("Memo"), QRectF(x, y, w, h));
        item->DataField = fieldName;
        item->Pipeline = data;
        item->Font = font;
        item->WordWrap = true;
        return item;
    }
    // A child report printing one band of `height` per row of `data` in the
    // `room` kept for it; more rows push down what stands below. What stands
    // from `headingTop` down to the lines is their heading, printed again
    // when they continue on a new page.
    report::Band* lines(report::DataPipeline* data, double x, double y, double w, double height,
                        double room, double headingTop = -1) {
        report::Item* item =
            band_->Add(report::ItemKind::Subreport, name("SubReport"), QRectF(x, y, w, room));
        item->HeadingTop = headingTop;
        item->Sub = std::make_unique<report::Report>();
        item->Sub->Pipeline = data;
        return item->Sub->AddBand(report::BandKind::Detail, QStringLiteral("Linha"), height);
    }

private:
    QString name(const char* kind) {
        return QStringLiteral("%1%2_%3").arg(QLatin1String(kind)).arg(++count_).arg(band_->Name);
    }
    report::Band* band_;
    int count_ = 0;
    bool stretch_ = false;
};

}  // namespace report
