#pragma once
// Small reports for the engine's tests: a fixed issue time, in-memory rows,
// and the dump of a laid-out document compared with its golden file, with a
// picture of the first page beside the test output.

#include "platform/report/Layout.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "tests/support/GoldenFile.h"

#include <memory>

namespace reporttest {

inline const QDateTime kIssued(QDate(2024, 3, 5), QTime(14, 30, 12));

inline report::Item* label(report::Band* band, const QString& name, const QString& text,
                           const QRectF& rect, double points = 10, bool bold = false) {
    report::Item* item = band->Add(report::ItemKind::Label, name, rect);
    item->Text = text;
    item->Font.pointSize = points;
    item->Font.bold = bold;
    return item;
}

inline report::Item* field(report::Band* band, const QString& name, const QString& fieldName,
                           const QRectF& rect, Qt::Alignment alignment = Qt::AlignLeft) {
    report::Item* item = band->Add(report::ItemKind::DBText, name, rect);
    item->DataField = fieldName;
    item->Alignment = alignment;
    return item;
}

inline report::Item* hline(report::Band* band, const QString& name, double top, double width) {
    report::Item* item = band->Add(report::ItemKind::Shape, name, QRectF(0, top, width, 0));
    item->Shape = report::ShapeKind::HorizontalLine;
    return item;
}

// Page header with a title and a rule, page footer "Página: n de m".
inline void addFrame(report::Report& r, const QString& title) {
    r.IssuedAt = kIssued;
    r.Title = title;
    const double width = r.Page.PrintableWidth();
    report::Band* header = r.AddBand(report::BandKind::PageHeader, "Header", 12);
    label(header, "Titulo", title, QRectF(0, 2, width, 7), 14, true)->Alignment = Qt::AlignRight;
    hline(header, "RuleHeader", 10, width);
    report::Band* footer = r.AddBand(report::BandKind::PageFooter, "Footer", 8);
    hline(footer, "RuleFooter", 1, width);
    report::Item* issued =
        footer->Add(report::ItemKind::SystemValue, "Emissao", QRectF(0, 2, 80, 5));
    issued->System = report::SystemKind::DateTime;
    issued->Text = "Emissão: ";
    report::Item* page =
        footer->Add(report::ItemKind::SystemValue, "Pagina", QRectF(width - 40, 2, 40, 5));
    page->System = report::SystemKind::PageNofM;
    page->Text = "Página: %1 de %2";
    page->Alignment = Qt::AlignRight;
}

inline std::unique_ptr<report::TablePipeline> numberedRows(int count) {
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({double(i), QString("Linha %1").arg(i), 1234.5 * i});
    return std::make_unique<report::TablePipeline>(QStringList{"NUMERO", "NOME", "VALOR"},
                                                   std::move(rows));
}

// Compares the document with tests/report/golden/<name>.txt and writes the
// first page as golden-out/<name>.png.
inline void expectDocument(const QString& name, const report::Document& doc,
                           const QString& folder = QStringLiteral("report")) {
    if (!doc.pages.empty())
        report::renderPage(doc.pages.front(), 100)
            .save(testsupport::goldenOutputDir() + '/' + name + ".png");
    testsupport::expectGolden(folder + "/golden/" + name + ".txt", report::dumpDocument(doc));
}

}  // namespace reporttest
