// Layout of the printed list of accounting inconsistencies (Relatorio).
// Positions in millimetres from the band's top left corner; Arial, black.

#include "errorwindow/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/report/Pipeline.h"

namespace {

// Adds an item and hands it back, so that callers set just what differs, such as bold type or
// alignment. The content stays empty for items whose text comes from elsewhere: a data field, a
// system value or RelatorioBeforePrint.
report::Item* text(report::Band* band, report::ItemKind kind, const QString& name,
                   const QRectF& rect, double points, const QString& content = QString()) {
    report::Item* item = band->Add(kind, name, rect);
    item->Font.pointSize = points;
    item->Text = content;
    return item;
}

// The box has no height: the line lies at the given top and runs the given width to the right.
report::Item* rule(report::Band* band, const QString& name, double left, double top, double width) {
    report::Item* item = band->Add(report::ItemKind::Shape, name, QRectF(left, top, width, 0));
    item->Shape = report::ShapeKind::HorizontalLine;
    return item;
}

}  // namespace

void TF_ProcessarContabilizacaoInconsistencia::buildRelatorio() {
    using report::BandKind;
    using report::ItemKind;
    Relatorio.Title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.Page.Paper = QSizeF(210, 297);
    // QMarginsF takes left, top, right and bottom, so the large margin is the one at the foot. On
    // A4 this leaves 210 - 12.7 = 197.3 by 297 - 25.4 = 271.6 millimetres.
    Relatorio.Page.Margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Q_Relatorio = std::make_unique<report::QueryPipeline>(Q_Inconsistencia);
    // The report gets a bare pointer while the window owns the pipeline through Q_Relatorio;
    // whoever replaces that pipeline has to set this pointer again.
    Relatorio.Pipeline = Q_Relatorio.get();
    Relatorio.BeforePrint = [this](report::Report&) { RelatorioBeforePrint(this); };

    report::Band* header =
        Relatorio.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 38.1);
    report::Item* title =
        text(header, ItemKind::Label, QStringLiteral("ppLabel1"), QRectF(0, 11.4, 196.85, 6.5), 14,
             QStringLiteral("Relação Inconsistências Contabilização"));
    title->Font.bold = true;
    title->Alignment = Qt::AlignRight;
    rule(header, QStringLiteral("ppLine1"), 0.3, 18.3, 202.1);
    // Each caption shares its top with the value label built below, 20.6 for the company and 25.4
    // for the period, so a caption and its value have to be moved together.
    const struct {
        const char* name;
        double left, top;
        const char* caption;
    } headerLabels[] = {{"ppLabel2", 0.8, 20.6, "Empresa:"}, {"ppLabel3", 2.1, 25.4, "Período:"}};
    for (const auto& l : headerLabels)
        text(header, ItemKind::Label, QString::fromLatin1(l.name), QRectF(l.left, l.top, 14, 4), 9,
             QString::fromUtf8(l.caption))
            ->Font.italic = true;
    pplbEmpresa = text(header, ItemKind::Label, QStringLiteral("pplbEmpresa"),
                       QRectF(15.6, 20.6, 113.2, 4), 9);
    pplbEmpresa->Font.italic = true;
    pplbPeriodo = text(header, ItemKind::Label, QStringLiteral("pplbPeriodo"),
                       QRectF(15.6, 25.4, 67.7, 4), 9);
    pplbPeriodo->Font.italic = true;
    rule(header, QStringLiteral("ppLine2"), 0, 32.8, 202.1);
    // Every heading gets a box 25 wide, wider than most gaps between columns: "Empresa" spans 0.8
    // to 25.8 although "Data" starts at 13.2. What keeps the headings apart is their short text,
    // so a longer caption can run into its neighbour.
    const struct {
        double left;
        const char* caption;
    } headings[] = {{0.8, "Empresa"},  {13.2, "Data"},      {40.2, "Chave"},
                    {49.5, "Espécie"}, {86.5, "Documento"}, {108.0, "Descrição"}};
    // The six headings become ppLabel4 to ppLabel9, following ppLabel1 to ppLabel3 above. A
    // seventh would take the name ppLabel10, which the footer already uses.
    int n = 4;
    for (const auto& h : headings)
        text(header, ItemKind::Label, QStringLiteral("ppLabel%1").arg(n++),
             QRectF(h.left, 33.3, 25, 3.7), 8, QString::fromUtf8(h.caption));
    rule(header, QStringLiteral("ppLine3"), 0, 37.3, 202.1);

    report::Band* detail =
        Relatorio.AddBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 3.7);
    // Columns are kept apart by left plus width: CHAVE ends at 31.0 + 17.5 = 48.5, just before
    // ESPECIE at 49.2. Being right-aligned, it starts well left of its heading at 40.2 yet prints
    // its values below it.
    const struct {
        const char* field;
        double left, width;
        Qt::Alignment alignment;
    } fields[] = {{"CODIGO_EMPRESA", 0.5, 11.1, Qt::AlignRight},
                  {"DATA", 13.2, 16.9, Qt::AlignLeft},
                  {"CHAVE", 31.0, 17.5, Qt::AlignRight},
                  {"ESPECIE", 49.2, 36.0, Qt::AlignLeft},
                  {"DOCUMENTO", 86.5, 20.6, Qt::AlignLeft}};
    for (const auto& f : fields) {
        report::Item* item = text(detail, ItemKind::DBText,
                                  QStringLiteral("ppDB%1").arg(QString::fromLatin1(f.field)),
                                  QRectF(f.left, 0, f.width, 3.7), 8);
        item->DataField = QString::fromLatin1(f.field);
        item->Alignment = f.alignment;
    }
    report::Item* memo =
        text(detail, ItemKind::Memo, QStringLiteral("ppDBMemo1"), QRectF(108.0, 0, 85.5, 3.7), 8);
    // The full text, not the shortened DESCRICAO of the grid. It can be longer than one line of
    // 85.5 millimetres, so it needs both settings below: wrapping to break it, stretching to give
    // the extra lines room.
    memo->DataField = QStringLiteral("DESCRICAO_ERRO");
    memo->WordWrap = true;
    memo->Stretch = true;

    report::Band* footer =
        Relatorio.AddBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 5.0);
    rule(footer, QStringLiteral("ppLine4"), 0, 0, 202.1);
    text(footer, ItemKind::Label, QStringLiteral("ppLabel10"), QRectF(0, 0.8, 80, 4), 9,
         QStringLiteral("Korva - Sistemas Corporativos - RB"));
    // The footer boxes follow each other closely: this one ends at 153.4 and the time starts at
    // 153.7, which in turn ends at 178.7, before the page caption at 178.9. Widening one means
    // shifting those after it.
    text(footer, ItemKind::Label, QStringLiteral("ppLabel11"), QRectF(138.4, 0.8, 15, 4), 9,
         QStringLiteral("Emissão:"));
    text(footer, ItemKind::SystemValue, QStringLiteral("ppSystemVariable1"),
         QRectF(153.7, 0.8, 25, 4), 9)
        ->System = report::SystemKind::DateTime;
    text(footer, ItemKind::Label, QStringLiteral("ppLabel12"), QRectF(178.9, 0.8, 8, 4), 9,
         QStringLiteral("Pag.:"));
    // The right edge, 186.9 + 9.95 = 196.85, is also that of the report's title, so the page
    // number lines up with it.
    report::Item* page = text(footer, ItemKind::SystemValue, QStringLiteral("ppSystemVariable2"),
                              QRectF(186.9, 0.8, 9.95, 4), 9);
    page->System = report::SystemKind::PageNumber;
    page->Alignment = Qt::AlignRight;
}
