// Report engine figures: laying out and writing to PDF a 1,000-row listing
// and a two-page form-like report. Prints milliseconds (median of 7 runs, lowest-highest).

#include "bench/BenchTiming.h"
#include "platform/report/Layout.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace report;

namespace {

// Hands back the new item so that callers can set what differs by kind: Text for labels, DataField
// for columns, Value for variables. They chain onto the result or keep the pointer.
Item* text(Band* band, ItemKind kind, const QString& name, const QRectF& r, double pt = 8) {
    Item* item = band->Add(kind, name, r);
    item->Font.pointSize = pt;
    return item;
}

// Only the listing gets this frame; the form draws its own heading. The widths are read from
// r.Page at the time of the call, so a page size set afterwards would leave the title and the rule
// at the old width.
void frame(Report& r, const QString& title) {
    r.Title = title;
    Band* header = r.AddBand(BandKind::PageHeader, "Header", 17.5);
    text(header, ItemKind::Label, "Titulo", QRectF(0, 10, r.Page.PrintableWidth(), 6), 14)->Text =
        title;
    Band* footer = r.AddBand(BandKind::PageFooter, "Footer", 8.7);
    Item* line = footer->Add(ItemKind::Shape, "L", QRectF(0, 0, r.Page.PrintableWidth(), 0));
    line->Shape = ShapeKind::HorizontalLine;
    text(footer, ItemKind::SystemValue, "Data", QRectF(100, 1, 40, 4))->System =
        SystemKind::DateTime;
    Item* page = text(footer, ItemKind::SystemValue, "Pagina", QRectF(150, 1, 40, 4));
    page->System = SystemKind::PageNofM;
    page->Alignment = Qt::AlignRight;
}

bench::Spread timed(const std::function<void()>& run) {
    return bench::timesMs(7, run);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    // 1,000-row listing, five columns.
    std::vector<QVariantList> rows;
    // The modulo keeps the dates within 2024: row 1 is 2 January, row 364 is 30 December, row 365
    // is 1 January again. The null QTime gives midnight.
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({double(i), QString("Boletim %1/2024").arg(i),
                        QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime()),
                        QString("GRUPO %1").arg(i % 7), 1234.56 * i});
    // The report keeps only a pointer to these rows, so they have to outlive every layout of it.
    TablePipeline data({"ID", "NUMERO", "DATA", "GRUPO", "VALOR"}, rows);
    Report listing;
    frame(listing, "Listagem Boletim Abate");
    listing.Pipeline = &data;
    Band* columns = listing.AddBand(BandKind::ColumnHeader, "Colunas", 5.3);
    columns->Color = QColor(192, 192, 192);
    Band* detail = listing.AddBand(BandKind::Detail, "Detalhe", 4.5);
    const char* fields[] = {"ID", "NUMERO", "DATA", "GRUPO", "VALOR"};
    // Caption and value share one rectangle, which keeps them aligned. Columns start every 38 and
    // are 35 wide, so the last runs from 152 to 187. The field names must match the pipeline's
    // column names.
    for (int c = 0; c < 5; ++c) {
        const QRectF r(c * 38, 0.5, 35, 4);
        text(columns, ItemKind::Label, QString("T%1").arg(c), r, 10)->Text = fields[c];
        Item* f = text(detail, ItemKind::DBText, QString("F%1").arg(c), r, 10);
        f->DataField = fields[c];
        if (c == 4) f->DisplayFormat = "###,##0.00";
    }
    // Filled by each timed run; the last result supplies the page count printed below.
    Document listingDoc;
    const bench::Spread listingLayout = timed([&] { listingDoc = layout(listing); });
    // Lays the report out again instead of reusing listingDoc, so this figure includes the layout,
    // and the PDF's share is roughly the difference between the two.
    const bench::Spread listingTotal =
        timed([&] { writePdf(layout(listing), dir.filePath("listing.pdf")); });

    // Two-page form: boxes, labels, a subreport of lines, a memo, a page break.
    TablePipeline lines({"ESPECIE", "QTD", "VALOR"}, {{QString("BOI"), 120.0, 250000.0},
                                                      {QString("VACA"), 80.0, 150000.0},
                                                      {QString("NOVILHA"), 12.0, 20000.0}});
    Report form;
    form.Page.Paper = QSizeF(215.9, 355.6);
    form.Page.Margins = QMarginsF(1.5, 1.2, 1.3, 0.8);
    Band* head = form.AddBand(BandKind::Title, "Cabecalho", 90);
    // Four columns by ten rows: label 39 falls in column 3, row 9, at x 150 and y 77, and ends at
    // 81 inside the band's 90.
    for (int i = 0; i < 40; ++i)
        text(head, ItemKind::Label, QString("L%1").arg(i),
             QRectF(15 + (i % 4) * 45, 5 + (i / 4) * 8, 40, 4))
            ->Text = "Rótulo do formulário";
    // The eighth box spans 79 to 89, just inside the band.
    for (int i = 0; i < 8; ++i)
        head->Add(ItemKind::Shape, QString("B%1").arg(i), QRectF(14, 2 + i * 11, 185, 10))->Shape =
            ShapeKind::RoundRect;
    Band* body = form.AddBand(BandKind::Detail, "Corpo", 200);
    // The rectangle is 3 high, but three rows of 2.6 need 7.8; the body band has free space below
    // for them.
    Item* sub = body->Add(ItemKind::Subreport, "Linhas", QRectF(14, 20, 185, 3));
    // The item owns the nested report, while the nested report only points to its rows, declared
    // before the form and so destroyed after it.
    sub->Sub = std::make_unique<Report>();
    sub->Sub->Pipeline = &lines;
    Band* line = sub->Sub->AddBand(BandKind::Detail, "Linha", 2.6);
    for (int c = 0; c < 3; ++c)
        text(line, ItemKind::DBText, QString("C%1").arg(c), QRectF(c * 40, 0, 38, 2.6), 7)
            ->DataField = QStringList{"ESPECIE", "QTD", "VALOR"}[c];
    Band* second = form.AddBand(BandKind::Summary, "Movimento", 240);
    // Title and body take 290 of the 353.6 left between the margins, so this band of 240 starts
    // the second page.
    second->NewPageBefore = true;
    // The last variable ends at 212, clear of the memo that starts at 220.
    for (int i = 0; i < 30; ++i)
        text(second, ItemKind::Variable, QString("V%1").arg(i), QRectF(140, 5 + i * 7, 20, 4))
            ->Value = 1000.0 * i;
    Item* memo = text(second, ItemKind::Memo, "Obs", QRectF(25, 220, 172, 14), 7);
    memo->Text = QString("Observação do boletim com texto longo. ").repeated(20);
    memo->WordWrap = true;
    Document formDoc;
    const bench::Spread formLayout = timed([&] { formDoc = layout(form); });
    const bench::Spread formTotal =
        timed([&] { writePdf(layout(form), dir.filePath("form.pdf")); });

    // The targets are only printed, not checked: a slow run still exits with 0. The page counts
    // show whether the reports kept their intended size.
    std::printf("listing 1000 rows, %d pages (target: layout + PDF under 1000 ms)\n",
                listingDoc.PageCount());
    bench::printSpread("  layout", listingLayout);
    bench::printSpread("  layout + PDF", listingTotal);
    std::printf("two-page form, %d pages (target: layout + PDF under 50 ms)\n",
                formDoc.PageCount());
    bench::printSpread("  layout", formLayout);
    bench::printSpread("  layout + PDF", formTotal);
    return 0;
}
