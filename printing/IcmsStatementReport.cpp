/*
 * Lays out the ICMS credit statement as a landscape sheet and fills it with one statement's data.
 * The constructor builds the bands once: the column headings, the framed list of lines with its
 * total, and the boxes at the foot. load() then turns the model into flat rows on one data
 * pipeline, which the child report repeats line by line and from which the header and foot take
 * their fields. It must run before printing, because the foot's number and dates come from values
 * it stores. Positions are fixed millimetres, so a column's rule, caption and field have to be
 * moved together.
 */
#include "printing/IcmsStatementReport.h"

#include "platform/report/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>

namespace printing {

namespace {

using report::Band;
using report::BandKind;
using report::Item;
using report::ItemKind;

// For the money columns and the total: thousands grouped and two decimals, with a second section
// that puts a minus sign before negative amounts.
const QString kMoney = QStringLiteral("#,0.00;-#,0.00");

report::FontSpec arial(double points) {
    report::FontSpec f;
    f.family = QStringLiteral("Arial");
    f.pointSize = points;
    return f;
}

// Room for a text: its width with some slack, so that a coarse screen, whose
// glyphs come out wider, does not cut its end.
double roomFor(const QString& text, const report::FontSpec& font) {
    // A text 20 mm wide gets 24 mm: 15 percent more, plus 1 mm that still leaves room around very
    // short captions such as "%".
    return report::textWidth(text, font) * 1.15 + 1.0;
}

// A fixed text with its left edge at `left`.
Item* label(Band* band, const QString& name, const QString& text, double left, double top,
            double points) {
    const report::FontSpec font = arial(points);
    Item* item = band->Add(ItemKind::Label, name,
                           QRectF(left, top, roomFor(text, font), report::lineHeight(font)));
    item->Text = text;
    item->Font = font;
    return item;
}

// Two lines centred on each other; the longer one starts at `left`.
void centredPair(Band* band, const QString& name, const QString& first, const QString& second,
                 double left, double top, double points) {
    const report::FontSpec font = arial(points);
    // Centred where the longer line, starting at `left`, has its centre, with
    // room on both sides for a coarse screen's wider glyphs.
    const double natural =
        std::max(report::textWidth(first, font), report::textWidth(second, font));
    const double width = std::max(roomFor(first, font), roomFor(second, font));
    const double x = left + natural / 2 - width / 2;
    const double height = report::lineHeight(font);
    int n = 0;
    for (const QString& text : {first, second}) {
        Item* item = band->Add(ItemKind::Label, name + QString::number(n + 1),
                               QRectF(x, top + n * height, width, height));
        ++n;
        item->Text = text;
        item->Font = font;
        item->Alignment = Qt::AlignHCenter;
    }
}

// A text centred between two column rules, its size lowered by half points
// until it fits with a little room on both sides.
Item* centredIn(Band* band, const QString& name, const QString& text, double left, double right,
                double top, double points) {
    constexpr double kRoom = 0.6;  // mm on each side
    report::FontSpec font = arial(points);
    // Between rules at 33.1 and 41.0 the text has 6.7 mm. Starting from 8 points the size drops to
    // 7.5, 7 and so on until the text fits; at 5 points the loop ends whatever the width, so a
    // narrow column cannot shrink a caption any further.
    while (font.pointSize > 5 && report::textWidth(text, font) > right - left - 2 * kRoom)
        font.pointSize -= 0.5;
    Item* item =
        band->Add(ItemKind::Label, name,
                  QRectF(left + kRoom, top, right - left - 2 * kRoom, report::lineHeight(font)));
    item->Text = text;
    item->Font = font;
    item->Alignment = Qt::AlignHCenter;
    return item;
}

Item* box(Band* band, const QString& name, const QRectF& rect) {
    Item* item = band->Add(ItemKind::Shape, name, rect);
    item->Shape = report::ShapeKind::Rectangle;
    return item;
}

// Takes both ends of the line and decides the direction from y: equal values make it horizontal,
// anything else vertical. One coordinate therefore has to repeat exactly, and the second point
// must lie to the right of or below the first, or the rectangle's size turns negative.
Item* rule(Band* band, const QString& name, double x1, double y1, double x2, double y2) {
    Item* item = band->Add(ItemKind::Shape, name, QRectF(x1, y1, x2 - x1, y2 - y1));
    item->Shape = y1 == y2 ? report::ShapeKind::HorizontalLine : report::ShapeKind::VerticalLine;
    item->PenWidth = 0.5;
    return item;
}

// Sets no pipeline. Fields in the child report's band use the one set on that report; fields
// placed straight in a band of ppReport2 get theirs from the caller through the returned item.
Item* field(Band* band, const QString& name, const QString& fieldName, double left, double top,
            double width, double points, Qt::Alignment alignment = Qt::AlignLeft,
            const QString& mask = QString()) {
    const report::FontSpec font = arial(points);
    Item* item =
        band->Add(ItemKind::DBText, name, QRectF(left, top, width, report::lineHeight(font)));
    item->DataField = fieldName;
    item->Font = font;
    item->Alignment = alignment;
    item->DisplayFormat = mask;
    return item;
}

// The value stays unset here; ppSummaryBand4BeforePrint fills it once the bulletin is known.
Item* variable(Band* band, const QString& name, double left, double top, double width,
               Qt::Alignment alignment) {
    const report::FontSpec font = arial(9);
    Item* item =
        band->Add(ItemKind::Variable, name, QRectF(left, top, width, report::lineHeight(font)));
    item->Font = font;
    item->Alignment = alignment;
    return item;
}

// The arms of the state by the government's title: a shield in outline with
// the state's initials, drawn once.
QImage stateArms() {
    // At 119 by 122 pixels the image has the proportions of its 11.9 by 12.2 mm place in the
    // summary, 10 pixels to the millimetre, so the shield is not distorted. Change both together.
    QImage image(119, 122, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(12, 8);
    shield.lineTo(107, 8);
    shield.lineTo(107, 62);
    // Two mirrored curves meet in the tip at x 59.5, the middle of the 119 pixels; the straight
    // sides stand at 12 and 107, 47.5 to either side.
    shield.quadTo(107, 100, 59.5, 116);
    shield.quadTo(12, 100, 12, 62);
    shield.closeSubpath();
    p.setPen(QPen(Qt::black, 4));
    p.drawPath(shield);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(12, 40), QPointF(107, 40));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(12, 44, 95, 50), Qt::AlignCenter, QStringLiteral("SP"));
    return image;
}

}  // namespace

// The band handlers capture this object and the items point to its pipeline, so it has to stay
// alive while ppReport2 prints. Drawing the arms uses a QFont, so a QGuiApplication must exist
// before construction.
IcmsStatementReport::IcmsStatementReport(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("RelatorioDemonstrativoICMS"));

    ppReport2.Title = QStringLiteral("Demonstrativo de Crédito do ICMS");
    // Given upright, short side first, and turned by the next line: the frames reach past 301 mm
    // across, which fits the 355.6 mm side and not the 215.9.
    ppReport2.Page.Paper = QSizeF(215.9, 355.6);  // "Ofício"
    ppReport2.Page.Landscape = true;
    // With these margins 208.25 mm of the 215.9 mm height remain, and the three bands take 26.7,
    // 141.0 and 40.5, together 208.2. A higher band or a larger margin would leave the foot no
    // room on the same sheet.
    ppReport2.Page.Margins = QMarginsF(0.4, 1.3, 0.4, 6.35);
    buildHeader();
    buildDetail();
    buildSummary();
}

void IcmsStatementReport::load(const StatementModel& statement) {
    // The names pair with the values of each row below by position, 22 of each; a column added,
    // removed or moved here needs the same change there.
    static const QStringList fields = {"RAZAO_SOCIAL",
                                       "ENDERECO",
                                       "CIDADE",
                                       "CNAE",
                                       "CGC",
                                       "INSCRICAO_ESTADUAL",
                                       "ANO",
                                       "DATA_ICMS",
                                       "ESPECIE_ICMS",
                                       "SERIE_ICMS",
                                       "DOCUMENTO_ICMS",
                                       "CIDADE_ICMS",
                                       "UF",
                                       "BASE_CALCULO",
                                       "ALIQUOTA_ICMS",
                                       "ICMS_PAGO",
                                       "NUMERO_NFE",
                                       "SERIE",
                                       "VALOR_OPERACAO",
                                       "ICMS_INCIDENTE",
                                       "CONTA_GRAFICA",
                                       "TOTAL_CONTA_GRAFICA"};
    const Company& c = statement.company;
    // Worked out once, then repeated in each row like the company's data, so a field outside the
    // line list reads the same value whichever row is current.
    const double total = statement.total();
    std::vector<QVariantList> rows;
    for (const StatementLine& l : statement.lines)
        rows.push_back(
            {c.razaoSocial,
             c.endereco,
             c.cidade,
             c.cnae,
             c.cgc,
             c.inscricaoEstadual,
             QString::number(statement.key.day.year()),
             l.dataIcms.isValid() ? l.dataIcms.toString(QStringLiteral("dd/MM")) : QString(),
             l.especieIcms,
             l.serieIcms,
             l.documento,
             l.cidade,
             l.uf,
             l.baseCalculo,
             l.aliquota,
             l.icmsPago,
             l.numeroNfe,
             l.serie,
             l.valorOperacao,
             l.icmsIncidente,
             l.contaGrafica,
             total});
    ppBDE_DemonstrativoCreditoICMS.SetRows(fields, std::move(rows));
    // The name and day have no pipeline field of their own; they are kept for the summary's
    // variables. The ANO column holds the year of this day, not the bulletin's recorded year.
    bulletinName_ = statement.name();
    bulletinDay_ = statement.key.day;
}

// The rules fix the 14 columns that the fields of buildDetail are placed in. The frame runs from
// 5.8 to 301.3 across and from 13.0 to 25.7 down, where the column rules end too; the band's last
// millimetre is the gap to the list.
void IcmsStatementReport::buildHeader() {
    Band* b = ppReport2.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand2"), 26.7);
    box(b, QStringLiteral("ppShapeCabecalho"), QRectF(5.8, 13.0, 295.5, 12.7));
    // The two groups of columns and the credit column, then one rule
    // between each pair of columns.
    rule(b, QStringLiteral("ppLineGrupos"), 5.8, 16.6, 268.7, 16.6);
    rule(b, QStringLiteral("ppLineAno"), 5.8, 21.0, 22.5, 21.0);
    // This rule and the next start at the top of the frame because they part the two groups and
    // the credit column; the rules of the single columns start at 16.6, under the group titles.
    rule(b, QStringLiteral("ppLineNotaEntrada"), 180.7, 13.0, 180.7, 25.7);
    rule(b, QStringLiteral("ppLineCredito"), 268.7, 13.0, 268.7, 25.7);
    int n = 0;
    // The 11 remaining rules; 180.7 and 268.7 are absent because they were drawn above at full
    // height. The counter names them ppLineColuna1 to ppLineColuna11.
    for (double x : {22.5, 33.1, 41.0, 72.0, 107.2, 114.2, 139.7, 150.0, 199.0, 208.2, 235.0})
        rule(b, QStringLiteral("ppLineColuna%1").arg(++n), x, 16.6, x, 25.7);

    label(b, QStringLiteral("ppLabelComprovante"),
          QStringLiteral("COMPROVANTE DO ICMS PAGO A OUTRA UNIDADE DA FEDERAÇÃO"), 46.8, 13.2, 8);
    label(b, QStringLiteral("ppLabelNotaEntrada"), QStringLiteral("NOTA FISCAL DE ENTRADA "), 213.3,
          13.2, 8);
    // The credit column's title and the series' stand clear of their rules.
    centredIn(b, QStringLiteral("ppLabelCredito1"), QStringLiteral("CRÉDITO A UTILIZAR"), 268.7,
              301.3, 14.3, 8);
    centredIn(b, QStringLiteral("ppLabelCredito2"), QStringLiteral("NA CONTA GRÁFICA"), 268.7,
              301.3, 17.7, 8);
    centredIn(b, QStringLiteral("ppLabelCredito3"), QStringLiteral("R$"), 268.7, 301.3, 21.2, 8);
    label(b, QStringLiteral("ppLabelAno"), QStringLiteral("ANO"), 6.3, 17.2, 8);
    field(b, QStringLiteral("ppDBTextAno"), QStringLiteral("ANO"), 13.0, 17.2, 9.0, 8)->Pipeline =
        &ppBDE_DemonstrativoCreditoICMS;
    label(b, QStringLiteral("ppLabelDiaMes"), QStringLiteral("DIA/MÊS"), 8.7, 21.7, 8);
    centredPair(b, QStringLiteral("ppLabelEspecie"), QStringLiteral("ESPÉ-"), QStringLiteral("CIE"),
                24.3, 17.5, 8);
    centredIn(b, QStringLiteral("ppLabelSerieIcms"), QStringLiteral("SÉRIE"), 33.1, 41.0, 19.3, 8);
    label(b, QStringLiteral("ppLabelNumeroIcms"), QStringLiteral("NÚMERO"), 45.2, 19.3, 8);
    label(b, QStringLiteral("ppLabelMunicipio"), QStringLiteral("MUNICÍPIO"), 83.1, 19.3, 8);
    label(b, QStringLiteral("ppLabelUf"), QStringLiteral("UF"), 108.5, 19.3, 8);
    label(b, QStringLiteral("ppLabelBase1"), QStringLiteral("BASE DE"), 121.2, 17.5, 8);
    label(b, QStringLiteral("ppLabelBase2"), QStringLiteral("CÁLCULO - R$"), 117.7, 20.9, 8);
    centredPair(b, QStringLiteral("ppLabelAliquota"), QStringLiteral("ALIQ."), QStringLiteral("%"),
                141.0, 17.5, 8);
    label(b, QStringLiteral("ppLabelA"), QStringLiteral(" A "), 150.3, 19.3, 8);
    label(b, QStringLiteral("ppLabelIcmsPago"), QStringLiteral("ICMS PAGO - R$"), 155.6, 19.3, 8);
    label(b, QStringLiteral("ppLabelNumeroNfe"), QStringLiteral("NÚMERO"), 184.4, 19.3, 8);
    centredIn(b, QStringLiteral("ppLabelSerieNfe"), QStringLiteral("SÉRIE"), 199.0, 208.2, 19.3, 8);
    label(b, QStringLiteral("ppLabelValor1"), QStringLiteral("VALOR DA "), 213.3, 17.5, 8);
    label(b, QStringLiteral("ppLabelValor2"), QStringLiteral("OPERAÇÃO - R$"), 210.3, 20.9, 8);
    label(b, QStringLiteral("ppLabelB"), QStringLiteral(" B "), 235.2, 19.3, 8);
    label(b, QStringLiteral("ppLabelIcmsIncidente"), QStringLiteral("ICMS INCIDENTE - R$"), 239.2,
          19.3, 8);
    label(b, QStringLiteral("ppLabelC"), QStringLiteral(" C "), 268.8, 19.3, 8);
}

void IcmsStatementReport::buildDetail() {
    Band* b = ppReport2.AddBand(BandKind::Detail, QStringLiteral("ppDetailBand5"), 141.0);
    b->AfterPrint = [this](Band& band) { ppDetailBand5AfterPrint(band); };
    // Stretching with the band keeps the frame closed around the lines when a long list makes the
    // band grow.
    box(b, QStringLiteral("ppShapeLinhas"), QRectF(5.8, 1.3, 295.5, 139.7))->StretchWithBand = true;

    // The lines: a child report on the pipeline, one 4.2 mm line a row; it
    // fills the frame down to the total and grows past it only when the
    // lines need more room.
    Item* sub = b->Add(ItemKind::Subreport, QStringLiteral("ppSubReportLinhas"),
                       QRectF(0, 2.6, ppReport2.Page.PrintableWidth(), 129.0));
    // The 129.0 mm hold 30 single rows of 4.2 mm (126.0); a 31st would need 130.2. The space ends
    // at 131.6, just above the total's caption at 132.8.
    sub->Sub = std::make_unique<report::Report>();
    sub->Sub->Pipeline = &ppBDE_DemonstrativoCreditoICMS;
    Band* line = sub->Sub->AddBand(BandKind::Detail, QStringLiteral("ppDetailBandLinha"), 4.2);
    const Qt::Alignment right = Qt::AlignRight;
    field(line, QStringLiteral("ppDBText1"), QStringLiteral("DATA_ICMS"), 6.9, 0, 14.8, 8);
    ppDBText4 =
        field(line, QStringLiteral("ppDBText4"), QStringLiteral("ESPECIE_ICMS"), 23.3, 0, 10.3, 8);
    field(line, QStringLiteral("ppDBText5"), QStringLiteral("SERIE_ICMS"), 34.1, 0, 6.3, 8);
    Item* document =
        line->Add(ItemKind::Memo, QStringLiteral("ppDBMemo1"), QRectF(41.5, 0, 29.6, 4.2));
    document->DataField = QStringLiteral("DOCUMENTO_ICMS");
    document->Font = arial(8);
    document->Alignment = right;
    // This column may hold several document numbers, so it wraps within its 29.6 mm and can grow
    // in height; the other columns of the row are plain fields without wrapping.
    document->WordWrap = document->Stretch = true;
    field(line, QStringLiteral("ppDBText6"), QStringLiteral("CIDADE_ICMS"), 73.0, 0, 33.3, 8);
    field(line, QStringLiteral("ppDBText7"), QStringLiteral("UF"), 108.2, 0, 4.8, 8);
    field(line, QStringLiteral("ppDBText8"), QStringLiteral("BASE_CALCULO"), 115.4, 0, 23.5, 8,
          right, kMoney);
    field(line, QStringLiteral("ppDBText9"), QStringLiteral("ALIQUOTA_ICMS"), 140.5, 0, 8.5, 8,
          right, QStringLiteral("0 %"));
    field(line, QStringLiteral("ppDBText10"), QStringLiteral("ICMS_PAGO"), 151.1, 0, 28.6, 8, right,
          kMoney);
    field(line, QStringLiteral("ppDBText11"), QStringLiteral("NUMERO_NFE"), 181.8, 0, 16.1, 8,
          right);
    field(line, QStringLiteral("ppDBText12"), QStringLiteral("SERIE"), 200.0, 0, 6.9, 8,
          Qt::AlignHCenter);
    field(line, QStringLiteral("ppDBText13"), QStringLiteral("VALOR_OPERACAO"), 209.6, 0, 23.8, 8,
          right, kMoney);
    field(line, QStringLiteral("ppDBText14"), QStringLiteral("ICMS_INCIDENTE"), 236.3, 0, 30.7, 8,
          right, kMoney);
    field(line, QStringLiteral("ppDBText15"), QStringLiteral("CONTA_GRAFICA"), 270.4, 0, 29.4, 8,
          right, kMoney);

    label(b, QStringLiteral("ppLabelTotal"), QStringLiteral("TOTAL OU TRANSPORTE"), 273.6, 132.8,
          6);
    field(b, QStringLiteral("ppDBTextTotal"), QStringLiteral("TOTAL_CONTA_GRAFICA"), 273.6, 136.3,
          25.7, 9, right, kMoney)
        ->Pipeline = &ppBDE_DemonstrativoCreditoICMS;
}

void IcmsStatementReport::buildSummary() {
    // The left side stacks two boxes, 0.8 to 14.0 and 14.6 to 40.0; the three boxes beside them
    // span 0.8 to 40.0, so the foot closes on one line inside the 40.5 mm.
    Band* b = ppReport2.AddBand(BandKind::Summary, QStringLiteral("ppSummaryBand4"), 40.5);
    b->BeforePrint = [this](Band& band) { ppSummaryBand4BeforePrint(band); };

    box(b, QStringLiteral("ppShapeAnexo"), QRectF(5.8, 0.8, 51.3, 13.2));
    label(b, QStringLiteral("ppLabelAnexo"), QStringLiteral("ANEXO AO BOLETIM DE ABATE"), 13.0, 1.1,
          7);
    label(b, QStringLiteral("ppLabelNumero"), QStringLiteral("NÚMERO"), 13.5, 4.5, 7);
    ppVariable208 = variable(b, QStringLiteral("ppVariable208"), 9.5, 9.0, 18.0, Qt::AlignHCenter);
    label(b, QStringLiteral("ppLabelDe"), QStringLiteral("DE"), 42.9, 4.5, 7);
    ppVariable209 = variable(b, QStringLiteral("ppVariable209"), 35.5, 9.0, 19.0, Qt::AlignHCenter);

    box(b, QStringLiteral("ppShapeGoverno"), QRectF(5.8, 14.6, 51.3, 25.4));
    Item* arms =
        b->Add(ItemKind::Image, QStringLiteral("ppImageBrasao"), QRectF(6.6, 17.2, 11.9, 12.2));
    arms->Picture = stateArms();
    label(b, QStringLiteral("ppLabelGoverno"), QStringLiteral("GOVERNO DO ESTADO DE SÃO PAULO"),
          19.3, 16.7, 5);
    label(b, QStringLiteral("ppLabelSecretaria"),
          QStringLiteral("SECRETARIA DE ESTADO DOS NEGÓCIOS DA FAZENDA"), 19.6, 19.1, 4);
    centredPair(b, QStringLiteral("ppLabelDemonstrativo"), QStringLiteral("DEMONSTRATIVO DE"),
                QStringLiteral("CRÉDITO DO ICMS - GADO"), 12.7, 30.4, 8);

    box(b, QStringLiteral("ppShapeContribuinte"), QRectF(57.9, 0.8, 135.7, 39.2));
    label(b, QStringLiteral("ppLabelContribuinte"), QStringLiteral("CONTRIBUINTE EMITENTE"), 109.8,
          1.6, 7);
    report::DataPipeline* lines = &ppBDE_DemonstrativoCreditoICMS;
    struct CompanyField {
        const char* caption;
        double captionLeft, captionTop;
        const char* field;
        double left, top, width;
        const char* mask;
    };
    // One entry per printed company figure: the caption and its place, then the field with its
    // place and width. The CNPJ caption reads the CGC field and is the one entry with a mask,
    // which sets the punctuation between the digits.
    const CompanyField company[] = {
        {"NOME", 58.7, 5.8, "RAZAO_SOCIAL", 66.1, 8.5, 126.5, ""},
        {"ENDEREÇO", 58.7, 13.8, "ENDERECO", 66.1, 17.2, 126.5, ""},
        {"MUNICÍPIO", 58.7, 22.5, "CIDADE", 66.1, 25.9, 126.5, ""},
        {"CNAE", 58.7, 31.2, "CNAE", 66.1, 34.4, 25.0, ""},
        {"CNPJ", 92.1, 31.2, "CGC", 97.1, 34.4, 49.0, "00.000.000/0000-00;0;"},
        {"INSCRIÇÃO ESTADUAL", 147.9, 31.2, "INSCRICAO_ESTADUAL", 153.7, 34.4, 39.0, ""},
    };
    for (const CompanyField& c : company) {
        // The field name also ends the names of both items, so CGC gives ppLabelCGC and
        // ppDBTextCGC. Captions go through fromUtf8 because of letters such as Ç; field names and
        // masks are ASCII, for which Latin-1 is enough.
        const QString name = QString::fromLatin1(c.field);
        label(b, QStringLiteral("ppLabel") + name, QString::fromUtf8(c.caption), c.captionLeft,
              c.captionTop, 7);
        field(b, QStringLiteral("ppDBText") + name, name, c.left, c.top, c.width, 9, Qt::AlignLeft,
              QString::fromLatin1(c.mask))
            ->Pipeline = lines;
    }

    box(b, QStringLiteral("ppShapeResponsavel"), QRectF(194.5, 0.8, 61.6, 39.2));
    label(b, QStringLiteral("ppLabelResponsavel"),
          QStringLiteral("DATA, NOME E ASSINATURA DO RESPONSÁVEL"), 196.1, 1.6, 7);
    ppVariable10 = variable(b, QStringLiteral("ppVariable10"), 197.6, 6.9, 25.0, Qt::AlignLeft);

    box(b, QStringLiteral("ppShapeVisto"), QRectF(256.9, 0.8, 44.5, 39.2));
    label(b, QStringLiteral("ppLabelVisto"), QStringLiteral("VISTO DO POSTO FISCAL"), 264.1, 1.6,
          7);
}

// Runs as the summary is about to print, so the layout built once shows whichever statement load()
// stored last. The day goes into two places in the same form, the annex box and the signature box.
void IcmsStatementReport::ppSummaryBand4BeforePrint(report::Band&) {
    ppVariable208->Value = bulletinName_;
    const QString date = bulletinDay_.toString(QStringLiteral("dd/MM/yyyy"));
    ppVariable209->Value = date;
    ppVariable10->Value = date;
}

void IcmsStatementReport::ppDetailBand5AfterPrint(report::Band&) {
    // The kind field prints its data; the text given here shows nowhere in
    // this engine, since the lines are already laid out when the band has
    // printed.
    ppDBText4->Text = QStringLiteral("-");
}

}  // namespace printing
