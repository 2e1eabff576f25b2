/*
 * Lays a grid's columns out as a printable list on the frame its base class built. Both
 * CriaRelatorio overloads reduce their grid to Column records; build ties the data set to the
 * report and hands the records to addColumn in order. Each column starts where the kept ones end,
 * and one that overruns a portrait page triggers turnToLandscape, which also refits the footer.
 */
#include "framework/U_Listagem5.h"

#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ViewGrid.h"

#include <QHeaderView>
#include <QTableView>

using report::px;

namespace {

constexpr double kColumnGapPx = 10;
// A4 turned on its side gains 297 - 210 = 87 mm, about 328.8 pixels at 96 dpi.
constexpr double kLandscapeShiftPx = 328;  // the right-hand footer texts follow the wider page
constexpr double kTolerance = 1e-6;

// Falls back to String without a data set, while it is closed, or for an unknown field name. A
// data grid's column then aligns left, a view's column right.
db::FieldKind kindOf(db::Query* dataSet, const QString& fieldName) {
    db::Field* field = dataSet && dataSet->Active() ? dataSet->FindField(fieldName) : nullptr;
    return field ? field->Kind() : db::FieldKind::String;
}

}  // namespace

TF_Listagem5::TF_Listagem5() {
    const double width = QuickRep.Page.PrintableWidth();
    QRBand2->Height = px(66);
    QRImage1->Rect.setSize(QSizeF(px(145), px(61)));
    QRLabel1->Rect.moveTop(px(40));
    QRShape2->Enabled = false;

    ColumnHeaderBand1 = QuickRep.AddBand(report::BandKind::ColumnHeader,
                                         QStringLiteral("ColumnHeaderBand1"), px(20));
    ColumnHeaderBand1->Color = QColor(192, 192, 192);
    DetailBand1 = QuickRep.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), px(17));
    DetailBand1->Color = Qt::white;

    ShapeRodape->Enabled = false;
    QRShape1 =
        QRBand4->Add(report::ItemKind::Shape, QStringLiteral("QRShape1"), QRectF(0, 0, width, 0));
    QRShape1->Shape = report::ShapeKind::HorizontalLine;
    for (report::Item* item : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        item->Rect.moveTop(px(4));
    QRLabel5->Rect.moveLeft(px(393));
    QRSysData1->Rect.moveLeft(px(451));
}

// Defined here because the header only forward-declares report::DataPipeline, and unique_ptr needs
// the complete type to delete it.
TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
    std::vector<Column> columns;
    db::Query* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (dataSet) {
        for (int i = 0; i < Grid->ColumnCount(); ++i) {
            const ui::GridColumn& c = Grid->ColumnDef(i);
            columns.push_back({c.Title, c.FieldName, double(c.Width),
                               kindOf(dataSet, c.FieldName) == db::FieldKind::Float});
        }
    }
    build(dataSet, columns);
}

void TF_Listagem5::CriaRelatorio(ui::ViewGrid* view, ViewKind kind) {
    std::vector<Column> columns;
    db::Query* dataSet = view ? view->DataSet() : nullptr;
    if (dataSet) {
        for (int i = 0; i < view->ColumnCount(); ++i) {
            if (kind == ViewKind::Banded && view->View()->isColumnHidden(i)) continue;
            const QString fieldName = view->ColumnFieldName(i);
            const db::FieldKind fieldKind = kindOf(dataSet, fieldName);
            const bool right = fieldKind == db::FieldKind::Float ||
                               fieldKind == db::FieldKind::String ||
                               fieldKind == db::FieldKind::DateTime;
            columns.push_back(
                {view->ColumnCaption(i), fieldName, double(view->View()->columnWidth(i)), right});
        }
    }
    build(dataSet, columns);
}

void TF_Listagem5::build(db::Query* dataSet, const std::vector<Column>& columns) {
    if (!dataSet) return;  // no data set: a report without columns
    pipeline_ = std::make_unique<report::QueryPipeline>(dataSet);
    // The report gets a plain pointer; pipeline_ keeps the ownership.
    QuickRep.Pipeline = pipeline_.get();
    for (const Column& column : columns) addColumn(column);
}

void TF_Listagem5::addColumn(const Column& column) {
    // The first column starts at 1 px. If it is 100 px wide, the next starts at 1 + 100 + 10 = 111
    // px.
    const double left = ColumnHeaderBand1->Items.empty()
                            ? px(1)
                            : ColumnHeaderBand1->ItemsRight() + px(kColumnGapPx);
    // Title and data share the number; a column taken out again leaves it to the next one.
    const int n = int(DetailBand1->Items.size()) + 1;
    const Qt::Alignment alignment = column.rightAligned ? Qt::AlignRight : Qt::AlignLeft;

    report::Item* title =
        ColumnHeaderBand1->Add(report::ItemKind::Label, QStringLiteral("QRLabelTitulo%1").arg(n),
                               QRectF(left, px(2), px(column.widthPx), px(16)));
    title->Text = column.caption;
    title->Font.bold = true;
    title->Transparent = true;
    title->Alignment = alignment;

    report::Item* data =
        DetailBand1->Add(report::ItemKind::DBText, QStringLiteral("QRDBText%1").arg(n),
                         QRectF(left, px(1), px(column.widthPx), px(15)));
    data->DataField = column.fieldName;
    data->Alignment = alignment;

    // The tolerance lets a column that ends exactly at the margin pass despite rounding.
    if (data->Rect.right() > QuickRep.Page.PrintableWidth() + kTolerance &&
        !QuickRep.Page.Landscape)
        turnToLandscape();
    // Measured again, as the turn changes the printable width. Both items go together, so the
    // bands stay in step and the next column tries the same left edge; the page stays turned.
    if (data->Rect.right() > QuickRep.Page.PrintableWidth() + kTolerance) {
        ColumnHeaderBand1->Remove(title);
        DetailBand1->Remove(data);
    }
}

// Landscape is set first because PrintableWidth depends on it. QRLabel6 must move before
// alignToPageWidth, which starts the page number's box at that label's right edge; hence
// QRSysData2 is not shifted here.
void TF_Listagem5::turnToLandscape() {
    QuickRep.Page.Landscape = true;
    for (report::Item* item : {QRLabel5, QRSysData1, QRLabel6})
        item->Rect.translate(px(kLandscapeShiftPx), 0);
    QRShape1->Rect.setWidth(QuickRep.Page.PrintableWidth());
    alignToPageWidth();
}
