// Whole documents pinned down as page-model dumps (tests/report/golden).

#include "report_fixture.h"

#include <functional>

using namespace report;
using namespace reporttest;

namespace {

struct GoldenCase {
    const char* name;
    std::function<Document()> build;
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

// A detail band whose memo stretches over more than a page: it breaks between
// lines and goes on under the next page's header; fields left of the memo
// stay on the first part.
Document memoBreaksAcrossPages() {
    Report r;
    r.Page.Paper = QSizeF(148, 105);  // A6 landscape-ish page: few lines per page
    r.Page.Margins = QMarginsF(8, 8, 8, 8);
    addFrame(r, "Memo longo");
    QStringList words;
    for (int i = 1; i <= 160; ++i) words << QString("palavra%1").arg(i);
    TablePipeline rows({"CODIGO", "DESCRICAO"},
                       {{1.0, QString("Curta")}, {2.0, words.join(' ')}, {3.0, QString("Depois")}});
    r.Pipeline = &rows;
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4);
    field(detail, "Codigo", "CODIGO", QRectF(0, 0, 12, 4), Qt::AlignRight);
    Item* memo = detail->Add(ItemKind::Memo, "Descricao", QRectF(15, 0, 100, 4));
    memo->DataField = "DESCRICAO";
    memo->WordWrap = memo->Stretch = true;
    memo->Font.pointSize = 8;
    Item* rule = hline(detail, "Separador", 4, 120);  // under the memo: moves down with it
    rule->PenWidth = 0.25;
    return layout(r);
}

// Header and footer on every page, the first and the last included, with the
// page count known on every page; the summary lands on the last page.
Document headerFooterOnEveryPage() {
    Report r;
    r.Page.Paper = QSizeF(148, 105);
    addFrame(r, "Listagem");
    auto rows = numberedRows(30);
    r.Pipeline = rows.get();
    Band* columns = r.AddBand(BandKind::ColumnHeader, "Columns", 5);
    columns->Color = QColor(192, 192, 192);
    label(columns, "TNumero", "Número", QRectF(0, 0.5, 20, 4), 10, true)->Alignment =
        Qt::AlignRight;
    label(columns, "TNome", "Nome", QRectF(25, 0.5, 50, 4), 10, true);
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4.5);
    field(detail, "Numero", "NUMERO", QRectF(0, 0, 20, 4.5), Qt::AlignRight);
    field(detail, "Nome", "NOME", QRectF(25, 0, 50, 4.5));
    field(detail, "Valor", "VALOR", QRectF(80, 0, 30, 4.5), Qt::AlignRight)->DisplayFormat =
        "###,##0.00";
    Band* summary = r.AddBand(BandKind::Summary, "Summary", 6);
    label(summary, "Fim", "Fim da listagem", QRectF(0, 1, 60, 5));
    return layout(r);
}

// The same report without the header on the first page and without the
// footer on the last.
Document headerFooterSkippedAtEnds() {
    Report r;
    r.Page.Paper = QSizeF(148, 105);
    addFrame(r, "Sem pontas");
    r.PageHeaderOnFirstPage = false;
    r.PageFooterOnLastPage = false;
    auto rows = numberedRows(22);
    r.Pipeline = rows.get();
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4.5);
    field(detail, "Nome", "NOME", QRectF(0, 0, 50, 4.5));
    return layout(r);
}

// No rows: the frame, the column header and the summary still print.
Document noRows() {
    Report r;
    addFrame(r, "Vazio");
    auto rows = numberedRows(0);
    r.Pipeline = rows.get();
    Band* columns = r.AddBand(BandKind::ColumnHeader, "Columns", 5);
    label(columns, "TNome", "Nome", QRectF(0, 0.5, 50, 4), 10, true);
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4.5);
    field(detail, "Nome", "NOME", QRectF(0, 0, 50, 4.5));
    Band* summary = r.AddBand(BandKind::Summary, "Summary", 6);
    label(summary, "Fim", "Nenhum registro", QRectF(0, 1, 60, 5));
    return layout(r);
}

// A form-like page: no pipeline (each band once), boxes, a check box, a
// variable computed by its band, and lines of a subreport over a second
// pipeline between a heading and a totals row that moves down with them.
Document formWithSubreport() {
    Report r;
    r.Page.Paper = QSizeF(215.9, 355.6);
    r.Page.Margins = QMarginsF(1.5, 1.2, 1.3, 0.8);
    r.IssuedAt = kIssued;
    Band* header = r.AddBand(BandKind::PageHeader, "Header", 20);
    label(header, "Titulo", "BOLETIM DE ABATE", QRectF(49.5, 9, 80, 7), 16, true);
    Item* box = header->Add(ItemKind::Shape, "Caixa", QRectF(14, 2, 185, 17));
    box->Shape = ShapeKind::RoundRect;
    Item* own = header->Add(ItemKind::CheckBox, "Proprio", QRectF(140, 10, 6.3, 6.3));
    own->Value = true;
    header->Add(ItemKind::CheckBox, "Terceiro", QRectF(170, 10, 6.3, 6.3))->Value = false;

    TablePipeline lines(
        {"ESPECIE", "QUANTIDADE"},
        {{QString("BOI"), 12.0}, {QString("VACA"), 1500.0}, {QString("NOVILHA"), -3.0}});
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 40);
    Item* frame = detail->Add(ItemKind::Shape, "Moldura", QRectF(14, 0.5, 185, 39));
    frame->StretchWithBand = true;
    label(detail, "Secao", "I - GADO RECEBIDO", QRectF(18, 1.9, 100, 4), 9, true);
    Item* sub = detail->Add(ItemKind::Subreport, "Linhas", QRectF(14, 8, 185, 2.6));
    sub->Sub = std::make_unique<Report>();
    sub->Sub->Pipeline = &lines;
    Band* line = sub->Sub->AddBand(BandKind::Detail, "Linha", 2.6);
    field(line, "Especie", "ESPECIE", QRectF(1, 0, 17.5, 2.6))->Font.pointSize = 6;
    Item* qty = field(line, "Quantidade", "QUANTIDADE", QRectF(22, 0, 13, 2.6), Qt::AlignRight);
    qty->DisplayFormat = "#,0;-#,0";
    qty->Font.pointSize = 7;
    Item* total = detail->Add(ItemKind::Variable, "Total", QRectF(22 + 14, 30, 13, 3.5));
    total->DisplayFormat = "#,0;-#,0";
    total->Alignment = Qt::AlignRight;
    total->Font.bold = true;
    total->OnCalc = [&lines] {
        double sum = 0;
        for (lines.First(); !lines.Eof(); lines.Next()) sum += lines.Value("QUANTIDADE").toDouble();
        return QVariant(sum);
    };
    label(detail, "Somas", "SOMAS", QRectF(17.5, 30, 15, 3.5), 8, true);
    return layout(r);
}

const GoldenCase kCases[] = {
    {"memo_breaks_across_pages", memoBreaksAcrossPages},
    {"header_footer_every_page", headerFooterOnEveryPage},
    {"header_footer_skipped_at_ends", headerFooterSkippedAtEnds},
    {"no_rows", noRows},
    {"form_with_subreport", formWithSubreport},
};

class LayoutGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(LayoutGolden, MatchesItsPageModel) {
    expectDocument(GetParam().name, GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
