#include "printing/BulletinReports.h"

#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/report/TextMetrics.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace printing {

namespace {

// The side of a kind's check box, mm; its label starts after it.
constexpr double kCheckBox = 6.3;

// The observation's box on each form: width and height in mm, 7 pt.
constexpr double kObservationWidth = 172.8;
constexpr double kObservationHeight1 = 53.4;  // ppReport1
constexpr double kObservationHeight3 = 13.8;  // ppReport3

report::FontSpec observationFont() {
    report::FontSpec font;
    font.pointSize = 7;
    return font;
}

// "Ofício" paper, 215.9 x 355.6 mm, and the forms' margins.
void setOficio(report::Report& r, const QString& title) {
    r.Title = title;
    r.Page.Paper = QSizeF(215.9, 355.6);
    r.Page.Landscape = false;
    r.Page.Margins = QMarginsF(1.5, 1.2, 1.3, 0.8);
}

const QString kInteger = QStringLiteral("#,0;-#,0");
const QString kAmount = QStringLiteral("#,0.00;-#,0.00");
const QString kAmountBrackets = QStringLiteral("#,0.00;(#,0.00)");
const QString kDate = QStringLiteral("dd/mm/yyyy");

// The column rules of the purchase sections: kind, heads, unit value, taxed
// value, weight, then boxes II / IV with certificate and credit.
constexpr double kColumns1[] = {8.0, 32.5, 50.0, 70.0, 105.0, 138.0, 158.0, 210.0};
constexpr double kColumns3[] = {14.0, 44.0, 74.0, 108.0, 154.0, 210.0};

// Builders of the printables of a band; positions are the left and top
// edges in millimetres within the band.
class Painter {
public:
    explicit Painter(report::Band* band) : band_(band) {}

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
    // A movement figure: right-aligned, whole heads.
    report::Item* figure(const QString& itemName, double x, double y, double width) {
        report::FontSpec font;
        font.pointSize = 8;
        report::Item* item = band_->Add(report::ItemKind::Variable, itemName,
                                        QRectF(x, y, width, report::lineHeight(font)));
        item->Font = font;
        item->Alignment = Qt::AlignRight;
        item->DisplayFormat = kInteger;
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
    report::Item* checkBox(const QString& itemName, double x, double y) {
        return band_->Add(report::ItemKind::CheckBox, itemName, QRectF(x, y, kCheckBox, kCheckBox));
    }
    report::Item* memo(const QString& fieldName, report::DataPipeline* data, double x, double y,
                       double w, double h) {
        report::Item* item = band_->Add(report::ItemKind::Memo, name("Memo"), QRectF(x, y, w, h));
        item->DataField = fieldName;
        item->Pipeline = data;
        item->Font = observationFont();
        item->WordWrap = true;
        return item;
    }
    // A child report printing one band of `height` per row of `data` in the
    // `room` kept for it; more rows push down what stands below.
    report::Band* lines(report::DataPipeline* data, double x, double y, double w, double height,
                        double room) {
        report::Item* item =
            band_->Add(report::ItemKind::Subreport, name("SubReport"), QRectF(x, y, w, room));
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

// The copy-routing strip of the left margin, written vertically.
QImage routingStrip() {
    const double dotsPerMm = 300 / 25.4;
    QImage image(int(9.5 * dotsPerMm), int(30.4 * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    report::FontSpec spec;
    spec.pointSize = 6;
    QFont font = report::resolveFont(spec);
    font.setPixelSize(int(2.2 * dotsPerMm));
    p.setFont(font);
    p.translate(0, image.height());
    p.rotate(-90);
    const QRectF area(0, 0, image.height(), image.width());
    p.drawText(QRectF(area.left(), area.top(), area.width(), area.height() / 2), Qt::AlignCenter,
               QStringLiteral("1ª via - Posto Fiscal"));
    p.drawText(QRectF(area.left(), area.height() / 2, area.width(), area.height() / 2),
               Qt::AlignCenter, QStringLiteral("2ª via - Emitente"));
    return image;
}

}  // namespace

ObservationRoom observationRoom(const QString& text, bool ordinanceForm) {
    const report::FontSpec font = observationFont();
    const double height = ordinanceForm ? kObservationHeight3 : kObservationHeight1;
    ObservationRoom room;
    room.lines = int(height / report::lineHeight(font));
    room.needed = text.isEmpty() ? 0 : int(report::wrapText(text, font, kObservationWidth).size());
    return room;
}

bool usesOrdinanceForm(double company) {
    db::Query q;
    q.DatabaseName = QString::fromLatin1(kDataBaseName);
    q.SetSQL(
        QStringLiteral("SELECT /*PRG# 3287*/ NVL(PORTARIA_BOLETIM_ABATE,0) "
                       "PORTARIA_BOLETIM_ABATE FROM KORVA_PEC.PARAMETROS WHERE "
                       "CODIGO_EMPRESA = :P_CODIGO_EMPRESA"));
    q.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(company);
    q.Open();
    return !q.IsEmpty() && q.FieldByName("PORTARIA_BOLETIM_ABATE").AsFloat() != 0;
}

// ---- the reports ----

namespace {

const QStringList kHeaderFields = {"NUMERO_ANO",
                                   "RAZAO_EMPRESA",
                                   "INSCRICAO_ESTADUAL",
                                   "ENDERECO",
                                   "CGC",
                                   "CIDADE",
                                   "UF",
                                   "CNAE",
                                   "DESCRICAO_ESPECIE_GRUPO",
                                   "DATA",
                                   "PORTARIA_CAT",
                                   "ANO_PORTARIA_CAT",
                                   "NUMERO_BOLETIM_ANTERIOR",
                                   "DESCRICAO_SAIDA1",
                                   "DESCRICAO_SAIDA2",
                                   "OBSERVACAO"};

const QStringList kLineFields = {"DESCRICAO_ESPECIE_GADO",
                                 "QUANTIDADE",
                                 "VALOR_UNITARIO",
                                 "VALOR_TOTAL",
                                 "PESO",
                                 "NUMERO_CERTIFICADO",
                                 "VALOR_CREDITO",
                                 "TOTAL_QUANTIDADE",
                                 "TOTAL_VALOR_TOTAL",
                                 "TOTAL_PESO",
                                 "TOTAL_VALOR_CREDITO"};

QVariantList headerRow(const BulletinFiscalModel& b) {
    const Company& c = b.company;
    return {b.name(),
            c.razaoSocial,
            c.inscricaoEstadual,
            c.endereco,
            c.cgc,
            c.cidade,
            c.uf,
            c.cnae,
            b.groupDescription,
            QDateTime(b.key.day, QTime(0, 0)),
            c.portariaCat,
            c.anoPortariaCat,
            b.previous.name(),
            b.exit1Description,
            b.exit2Description,
            b.observacao};
}

// A block's rows: its lines, then (when asked) its certificates, each row
// carrying the block's totals as the forms' SOMAS rows print them.
std::vector<QVariantList> blockRows(const std::vector<ReportLine>& lines,
                                    const std::vector<Certificate>* certificates,
                                    const BlockTotals& totals) {
    const QVariantList sums = {totals.heads, totals.value, totals.weight, totals.credit};
    std::vector<QVariantList> rows;
    for (const ReportLine& l : lines)
        rows.push_back(QVariantList{l.species, l.quantity, l.unitValue, l.totalValue, l.weight,
                                    QVariant(), l.credit} +
                       sums);
    if (certificates)
        for (const Certificate& c : *certificates)
            rows.push_back(QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                        c.number, c.credit} +
                           sums);
    return rows;
}

}  // namespace

BulletinReports::BulletinReports(QObject* owner) : QObject(owner) {
    buildReport1();
    buildReport3();
}

BulletinReports::~BulletinReports() = default;

void BulletinReports::Prepara(const BulletinFiscalModel& bulletin) {
    company_ = bulletin.key.company;
    movement_ = bulletin.movement;
    const bool own = bulletin.key.ownSlaughter();
    myCheckBox1->Value = myCheckBox3->Value = own;
    myCheckBox2->Value = myCheckBox4->Value = !own;
    ppBDE_Cabecalho.SetRows(kHeaderFields, {headerRow(bulletin)});
    const BlockTotals upper = bulletin.upperTotals();
    const BlockTotals lower = bulletin.lowerTotals();
    ppBDE_Empresa.SetRows(kLineFields, blockRows(bulletin.ownState, &bulletin.creditUsed, upper));
    ppBDE_OutraUF.SetRows(kLineFields,
                          blockRows(bulletin.otherStates, &bulletin.graphicAccount, lower));
    // The ordinance form has no credit columns: its totals are the lines'.
    BlockTotals ownLines = upper, otherLines = lower;
    ownLines.credit = otherLines.credit = 0;
    ppBDE_EmpresaLinhas.SetRows(kLineFields, blockRows(bulletin.ownState, nullptr, ownLines));
    ppBDE_OutraUFLinhas.SetRows(kLineFields, blockRows(bulletin.otherStates, nullptr, otherLines));
}

report::Report& BulletinReports::Escolhido() {
    return usesOrdinanceForm(company_) ? ppReport3 : ppReport1;
}

namespace {

// The movement figures into a report's variables, named in the order A,
// this state, other states, B, C, slaughtered, exits alive, exit 1, exit 2,
// D, E.
void setFigures(report::Band& band, const CattleMovement& m, const QStringList& names) {
    const double values[] = {m.A,     m.entriesHere, m.entriesOther, m.B(),
                             m.C(),   m.slaughtered, m.exitsAlive,   m.exit1,
                             m.exit2, m.D(),         m.E()};
    for (int i = 0; i < names.size(); ++i)
        if (report::Item* item = band.FindItem(names[i])) item->Value = values[i];
}

const QStringList kFigures1 = {"ppVariable1",  "ppVariable2", "ppVariable3", "ppVariable4",
                               "ppVariable5",  "ppVariable6", "ppVariable7", "ppVariable11",
                               "ppVariable12", "ppVariable8", "ppVariable9"};
const QStringList kFigures3 = {"ppVariable29", "ppVariable30", "ppVariable31", "ppVariable32",
                               "ppVariable33", "ppVariable34", "ppVariable35", "ppVariable38",
                               "ppVariable39", "ppVariable36", "ppVariable37"};

}  // namespace

void BulletinReports::ppTitleBand2BeforePrint(report::Band& band) {
    setFigures(band, movement_, kFigures1);
}

void BulletinReports::ppDetailBand7BeforePrint(report::Band& band) {
    // ppReport3 shows the movement in its summary band, on the same page.
    if (report::Band* summary = ppReport3.FirstBand(report::BandKind::Summary))
        setFigures(*summary, movement_, kFigures3);
    (void)band;
}

// ---- ppReport1 ----

void BulletinReports::buildReport1() {
    report::Report& r = ppReport1;
    setOficio(r, QStringLiteral("Boletim de Abate"));
    report::DataPipeline* header = &ppBDE_Cabecalho;
    report::DataPipeline* empresa = &ppBDE_Empresa;
    report::DataPipeline* outra = &ppBDE_OutraUF;

    // Header: title and number, the issuer, the species, the kind of
    // slaughter and the day, box I's ordinance and the ICMS boxes.
    Painter h(r.AddBand(report::BandKind::Title, QStringLiteral("ppHeaderBand1"), 90.2));
    h.box(14.0, 4.5, 132.0, 12.5);
    h.box(148.0, 4.5, 62.0, 12.5);
    h.label(QStringLiteral("BOLETIM DE ABATE"), 49.5, 9.0, 16, true);
    h.label(QStringLiteral("N.º"), 152.1, 6.9, 10, true);
    h.field(QStringLiteral("NUMERO_ANO"), header, 165.1, 10.6, 30.0, 10);
    h.box(14.0, 18.0, 196.0, 29.5);
    h.hline(14.0, 23.0, 196.0);
    h.hline(14.0, 31.0, 196.0);
    h.hline(14.0, 39.0, 196.0);
    h.vline(147.5, 23.0, 24.5);
    h.vline(57.5, 39.0, 8.5);
    h.vline(138.5, 39.0, 8.5);
    h.label(QStringLiteral("ESTABELECIMENTO EMITENTE"), 79.1, 18.5, 9, true);
    h.label(QStringLiteral("Titular"), 15.6, 23.8, 7);
    h.field(QStringLiteral("RAZAO_EMPRESA"), header, 24.3, 27.0, 121.4, 8);
    h.label(QStringLiteral("Inscrição Estadual"), 149.5, 23.8, 7);
    h.field(QStringLiteral("INSCRICAO_ESTADUAL"), header, 158.0, 27.0, 50.0, 8);
    h.label(QStringLiteral("Endereço"), 15.6, 31.5, 7);
    h.field(QStringLiteral("ENDERECO"), header, 24.3, 34.9, 121.4, 8);
    h.label(QStringLiteral("Inscrição no CNPJ"), 149.5, 31.5, 7);
    h.field(QStringLiteral("CGC"), header, 158.2, 34.9, 50.0, 8);
    h.label(QStringLiteral("Município"), 59.3, 39.4, 7);
    h.field(QStringLiteral("CIDADE"), header, 60.3, 43.4, 77.0, 8);
    h.label(QStringLiteral("UF"), 140.5, 39.4, 7);
    h.field(QStringLiteral("UF"), header, 141.6, 43.4, 6.0, 8);
    h.label(QStringLiteral("CNAE"), 149.5, 39.4, 7);
    h.field(QStringLiteral("CNAE"), header, 158.2, 43.1, 50.0, 8);
    h.box(14.0, 48.5, 196.0, 14.0);
    h.hline(14.0, 54.0, 196.0);
    h.label(QStringLiteral("GADO ABATIDO - ESPÉCIE"), 81.8, 49.7, 9, true);
    h.field(QStringLiteral("DESCRICAO_ESPECIE_GRUPO"), header, 127.8, 49.7, 60.0, 8);
    h.label(QStringLiteral("ABATE"), 19.3, 55.8, 8);
    h.label(QStringLiteral("LOCAL:"), 48.2, 55.8, 8);
    myCheckBox1 = h.checkBox(QStringLiteral("myCheckBox1"), 66.7, 54.8);
    h.label(QStringLiteral("Próprio"), 66.7 + kCheckBox + 0.8, 55.8, 8);
    myCheckBox2 = h.checkBox(QStringLiteral("myCheckBox2"), 113.0, 54.8);
    h.label(QStringLiteral("de Terceiro"), 113.0 + kCheckBox + 0.8, 55.8, 8);
    h.label(QStringLiteral("Data"), 147.9, 55.8, 8);
    h.field(QStringLiteral("DATA"), header, 156.4, 55.8, 30.0, 8, kDate);
    h.box(14.0, 63.0, 196.0, 26.5);
    h.hline(14.0, 68.8, 196.0);
    h.hline(14.0, 73.8, 196.0);
    h.hline(44.0, 79.8, 166.0);
    h.vline(44.0, 73.8, 15.7);
    h.vline(88.0, 73.8, 6.0);
    h.vline(148.0, 73.8, 6.0);
    h.vline(168.0, 79.8, 9.7);
    h.label(QStringLiteral("I - GADO RECEBIDO DE ESTABELECIMENTO SITUADO NESTE ESTADO"), 18.0, 64.0,
            9, true);
    h.label(QStringLiteral("PAUTA FISCAL - PORT. CAT Nº"), 16.1, 69.6, 8);
    h.number(QStringLiteral("PORTARIA_CAT"), header, 60.3, 69.6, 6.1, 8, QString());
    h.label(QStringLiteral("/"), 67.7, 69.6, 8);
    h.field(QStringLiteral("ANO_PORTARIA_CAT"), header, 69.8, 69.6, 12.0, 8);
    h.label(QStringLiteral("ALÍQUOTA APLICÁVEL"), 112.4, 69.8, 8);
    h.label(QStringLiteral("ICMS"), 28.3, 75.9, 8);
    h.label(QStringLiteral("Devido"), 45.8, 74.9, 7);
    h.label(QStringLiteral("Crédito Utilizado"), 90.2, 74.9, 7);
    h.label(QStringLiteral("A Recolher"), 150.0, 74.9, 7);
    h.label(QStringLiteral("Prazo até"), 49.7, 81.0, 7);
    h.label(QStringLiteral("Efetuado em"), 108.7, 81.0, 7);
    h.label(QStringLiteral("RECOLHIMENTO"), 19.3, 83.6, 8);
    h.label(QStringLiteral("GR"), 172.0, 84.1, 7);
    report::Item* strip = r.FirstBand(report::BandKind::Title)
                              ->Add(report::ItemKind::Image, QStringLiteral("ppImage1"),
                                    QRectF(4.5, 38.9, 9.5, 30.4));
    strip->Picture = routingStrip();

    // Detail: the two purchase sections, own state above, other states below.
    Painter d(r.AddBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 213.3));
    struct Section {
        double top;             // of the section's box
        const char* leftTitle;  // over the purchase columns
        double headingTop;      // of the column headings
        double linesTop;        // of the purchase lines
        double totalsTop;       // of the totals row
        report::DataPipeline* data;
        double discrimination, quantity, unit, taxed, weight, cert, credit;  // heading lefts
    };
    const Section sections[] = {
        {0.5, nullptr, 8.2, 19.1, 92.3, empresa, 10.3, 29.1, 42.9, 68.5, 90.5, 139.7, 160.1},
        {97.6, "III - GADO RECEBIDO DIRETAMENTE DE OUTRA UNID. DA FEDERAÇÃO", 108.2, 117.7, 198.4,
         outra, 10.8, 29.4, 41.8, 67.2, 90.0, 140.5, 158.8},
    };
    for (const Section& s : sections) {
        const bool upper = s.data == empresa;
        const double boxTop = upper ? s.top : s.top + 5.3;
        const double bottom = s.totalsTop + 5.0;
        d.stretching(true);
        d.box(8.0, s.top, 202.0, bottom - s.top);
        d.vline(138.0, s.top, bottom - s.top);
        d.hline(8.0, s.headingTop - 1.0, 202.0);
        d.hline(8.0, s.linesTop - 0.5, 202.0);
        d.hline(8.0, s.totalsTop - 0.5, 202.0);
        for (int i = 1; i < 7; ++i)
            if (kColumns1[i] != 138.0)
                d.vline(kColumns1[i], s.headingTop - 1.0, bottom - s.headingTop + 1.0);
        d.stretching(false);
        if (!upper) {
            d.hline(8.0, boxTop, 130.0);
            d.label(QString::fromUtf8(s.leftTitle), 17.2, 98.4, 9, true);
            d.label(QStringLiteral("DADOS DO ABATE"), 60.6, 103.5, 9, true);
            // Centred over box IV, clear of its rule: a size smaller when the
            // title would not fit between the rule and the frame.
            report::Item* iv = d.label(QStringLiteral("IV - CRÉDITO A UTILIZAR NA CONTA GRÁFICA"),
                                       138.8, 98.7, 9, true);
            const double room = 209.5 - 138.8;
            while (iv->Font.pointSize > 6 && report::textWidth(iv->Text, iv->Font) > room)
                iv->Font.pointSize -= 0.5;
            iv->Rect.setWidth(room);
            iv->Alignment = Qt::AlignHCenter;
        } else {
            d.label(QStringLiteral("DADOS DO ABATE"), 60.6, 1.9, 9, true);
            d.label(QStringLiteral("II - CRÉDITO UTILIZADO"), 141.8, 1.9, 9, true);
        }
        const double y = s.headingTop;
        d.heading({QStringLiteral("Discrimina-"), QStringLiteral("ção do"), QStringLiteral("Gado")},
                  s.discrimination, y, kColumns1[0], kColumns1[1], true);
        d.heading({QStringLiteral("Quantidade"), QStringLiteral("de"), QStringLiteral("Cabeças")},
                  s.quantity, y, kColumns1[1], kColumns1[2], true);
        d.heading({QStringLiteral("Valor Unitário"), QStringLiteral("ou"),
                   QStringLiteral("Pauta Fiscal")},
                  s.unit, y, kColumns1[2], kColumns1[3], true);
        d.heading({QStringLiteral("Valor Tributado"), QStringLiteral("(Base Calculo)")}, s.taxed, y,
                  kColumns1[3], kColumns1[4], true);
        d.heading({QStringLiteral("Peso das Peças"), QStringLiteral("Inteiras (carne e ossos)"),
                   QStringLiteral("KG")},
                  s.weight, y, kColumns1[4], kColumns1[5], true);
        d.heading({QStringLiteral("CERT. Nº")}, s.cert, y, kColumns1[5], kColumns1[6], true);
        d.heading({QStringLiteral("VALOR DO CRÉDITO")}, s.credit, y, kColumns1[6], kColumns1[7],
                  true);

        // One line of 2.6 mm per row of the section's pipeline.
        Painter line(d.lines(s.data, 0, s.linesTop, 202.0, 2.6, s.totalsTop - s.linesTop - 0.6));
        report::Item* kind = line.field(QStringLiteral("DESCRICAO_ESPECIE_GADO"), nullptr,
                                        upper ? 15.1 : 15.3, 0, upper ? 17.5 : 16.9, 6);
        (void)kind;
        line.number(QStringLiteral("QUANTIDADE"), nullptr, upper ? 36.0 : 35.2, 0,
                    upper ? 13.0 : 13.8, 7, kInteger);
        line.number(QStringLiteral("VALOR_UNITARIO"), nullptr, 52.9, 0, upper ? 15.9 : 16.4, 7,
                    kAmount);
        line.number(QStringLiteral("VALOR_TOTAL"), nullptr, upper ? 83.9 : 86.0, 0,
                    upper ? 19.6 : 18.0, 7, kAmount);
        line.number(QStringLiteral("PESO"), nullptr, upper ? 117.5 : 118.0, 0, 18.3, 7, kAmount);
        // A certificate's number under "CERT. Nº", its credit with the lines'.
        line.field(QStringLiteral("NUMERO_CERTIFICADO"), nullptr, kColumns1[5] + 1.0, 0,
                   kColumns1[6] - kColumns1[5] - 2.0, 7)
            ->Name = QStringLiteral("NUMERO_CERTIFICADO");
        line.number(QStringLiteral("VALOR_CREDITO"), nullptr, upper ? 179.4 : 180.7, 0,
                    upper ? 18.5 : 17.7, 7, kAmount);

        for (double x : {17.5, 144.7}) {
            report::Item* somas = d.label(QStringLiteral("SOMAS"), x, s.totalsTop - 0.2, 8, true);
            somas->Alignment = Qt::AlignHCenter;
        }
        const double t = s.totalsTop;
        const QString side = upper ? QStringLiteral("_DE") : QStringLiteral("_FE");
        d.number(QStringLiteral("TOTAL_QUANTIDADE"), s.data, upper ? 33.9 : 34.4, t,
                 upper ? 15.1 : 14.6, 7, kInteger)
            ->Name = QStringLiteral("TOTAL_QUANTIDADE") + side;
        d.number(QStringLiteral("TOTAL_VALOR_TOTAL"), s.data, upper ? 73.6 : 72.2, t,
                 upper ? 30.4 : 31.8, 7, kAmount)
            ->Name = QStringLiteral("TOTAL_VALOR_TOTAL") + side;
        d.number(QStringLiteral("TOTAL_PESO"), s.data, upper ? 108.2 : 107.2, t,
                 upper ? 28.0 : 29.1, 7, upper ? kAmountBrackets : kAmount)
            ->Name = QStringLiteral("TOTAL_PESO") + side;
        d.number(QStringLiteral("TOTAL_VALOR_CREDITO"), s.data, upper ? 164.3 : 165.1, t,
                 upper ? 34.4 : 33.3, 7, kAmount)
            ->Name = QStringLiteral("TOTAL_VALOR_CREDITO") + side;
    }

    // Page 2: the cattle movement, the mechanical counters, the observation
    // and the declaration; then the tax office's endorsement.
    report::Band* title2 =
        r.AddBand(report::BandKind::Summary, QStringLiteral("ppTitleBand2"), 243.7);
    title2->NewPageBefore = true;
    title2->BeforePrint = [this](report::Band& band) { ppTitleBand2BeforePrint(band); };
    Painter m(title2);
    m.box(14.0, 9.5, 196.0, 103.0);
    m.label(QStringLiteral("V - DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO"), 17.2, 10.6, 9, true);
    m.label(QStringLiteral("SALDO DO BOLETIM Nº"), 16.1, 16.9, 7);
    m.field(QStringLiteral("NUMERO_BOLETIM_ANTERIOR"), header, 45.0, 16.9, 30.0, 8)->Name =
        QStringLiteral("NUMERO_BOLETIM_ANTERIOR");
    struct Figure {
        const char* letter;  // in a small box beside the figure, or null
        double letterX, y, x, width;
        const char* name;
    };
    const Figure figures[] = {
        {"A", 156.6, 16.7, 160.6, 12.2, "ppVariable1"},
        {nullptr, 0, 27.5, 138.9, 12.2, "ppVariable2"},
        {nullptr, 0, 35.2, 138.9, 12.2, "ppVariable3"},
        {"B", 134.9, 41.8, 138.9, 12.2, "ppVariable4"},
        {"C", 156.6, 50.0, 160.3, 12.2, "ppVariable5"},
        {nullptr, 0, 59.5, 138.9, 12.2, "ppVariable6"},
        {nullptr, 0, 67.2, 138.9, 12.2, "ppVariable7"},
        {nullptr, 0, 74.9, 137.3, 13.8, "ppVariable11"},
        {nullptr, 0, 82.5, 137.3, 13.8, "ppVariable12"},
        {"D", 134.9, 97.4, 138.9, 12.2, "ppVariable8"},
        {"E", 156.6, 106.1, 160.3, 12.2, "ppVariable9"},
    };
    for (const Figure& f : figures) {
        m.figure(QString::fromLatin1(f.name), f.x, f.y, f.width);
        if (!f.letter) continue;
        m.box(f.letterX - 1.0, f.y - 1.0, 29.4, 5.3, 1.0);
        m.label(QString::fromLatin1(f.letter), f.letterX, f.y, 8);
    }
    m.hline(14.0, 25.5, 196.0);
    m.hline(14.0, 57.5, 196.0);
    m.vline(44.0, 25.5, 80.0);
    m.label(QStringLiteral("ENTRADAS"), 19.6, 32.8, 8, true);
    m.label(QStringLiteral("DESTE ESTADO"), 46.0, 27.5, 8);
    m.label(QStringLiteral("DE OUTRA UNIDADE DA FEDERAÇÃO"), 46.0, 35.2, 8);
    m.label(QStringLiteral("SOMA"), 46.3, 41.8, 8);
    m.label(QStringLiteral("SUBTOTAL (A + B)"), 129.4, 50.0, 8);
    m.label(QStringLiteral("ABATES"), 46.3, 59.5, 8);
    m.label(QStringLiteral("SAÍDAS EM PÉ"), 46.3, 67.2, 8);
    m.field(QStringLiteral("DESCRICAO_SAIDA1"), header, 46.3, 74.9, 80.0, 8);
    m.label(QStringLiteral("SAÍDAS"), 22.0, 77.8, 8, true);
    m.field(QStringLiteral("DESCRICAO_SAIDA2"), header, 46.0, 82.5, 80.0, 8);
    m.label(QStringLiteral("SOMA"), 46.3, 97.4, 8);
    m.label(QStringLiteral("Saldo que passa para o boletim seguinte (C - D)"), 93.1, 106.1, 8);
    m.box(14.0, 114.5, 196.0, 43.5);
    m.label(QStringLiteral("VI - CONTROLADORES MECÂNICOS"), 17.2, 115.6, 8, true);
    m.hline(14.0, 120.5, 196.0);
    for (double y : {126.8, 134.7, 142.4, 150.1}) m.hline(14.0, y, 196.0);
    m.vline(62.0, 120.5, 37.5);
    m.vline(140.0, 120.5, 37.5);
    m.vline(172.0, 120.5, 37.5);
    m.label(QStringLiteral("DADOS"), 63.2, 121.2, 8, true);
    m.label(QStringLiteral("SF"), 71.4, 127.5, 8);
    m.label(QStringLiteral("1 CARCAÇA"), 144.7, 121.2, 8, true);
    m.label(QStringLiteral("1/2 CARCAÇA"), 174.9, 121.2, 8, true);
    m.label(QStringLiteral("Número do Aparelho"), 17.2, 127.8, 7);
    m.label(QStringLiteral("Leitura após as passagens deste abate"), 17.2, 135.7, 7);
    m.label(QStringLiteral("Leitura anterior"), 17.2, 143.4, 7);
    m.label(QStringLiteral("Passagens relativas a este abate"), 17.2, 151.1, 7);
    m.box(14.0, 158.5, 196.0, 55.5);
    m.label(QStringLiteral("OBS.:"), 17.5, 159.3, 8);
    m.memo(QStringLiteral("OBSERVACAO"), header, 25.1, 159.3, kObservationWidth,
           kObservationHeight1);
    m.box(14.0, 214.5, 196.0, 28.5);
    m.label(QStringLiteral("Declaramos, sob as penas da lei, que os dados do presente boletim são "
                           "expressão da verdade."),
            17.2, 215.6, 8);
    m.label(QStringLiteral("Em"), 77.0, 235.7, 8);
    m.field(QStringLiteral("DATA"), header, 83.1, 236.0, 30.0, 8, kDate);
    m.hline(116.0, 235.0, 80.0);
    m.label(QStringLiteral("nome do signatário"), 118.5, 235.7, 7);

    Painter v(r.AddBand(report::BandKind::Summary, QStringLiteral("ppDetailBand2"), 55.8));
    v.box(14.0, 0.5, 196.0, 54.5);
    v.vline(105.0, 6.5, 48.5);
    v.hline(14.0, 6.5, 196.0);
    v.label(QStringLiteral("VISTO DO POSTO FISCAL"), 88.6, 1.1, 8, true);
    v.label(QStringLiteral("1º"), 15.6, 7.4, 8);
    v.label(QStringLiteral("2º"), 106.6, 7.4, 8);
}

// ---- ppReport3 ----

void BulletinReports::buildReport3() {
    report::Report& r = ppReport3;
    setOficio(r, QStringLiteral("Boletim de Abate"));
    report::DataPipeline* header = &ppBDE_Cabecalho;
    report::DataPipeline* empresa = &ppBDE_EmpresaLinhas;
    report::DataPipeline* outra = &ppBDE_OutraUFLinhas;

    Painter h(r.AddBand(report::BandKind::Title, QStringLiteral("ppHeaderBand3"), 48.7));
    h.box(14.0, 3.5, 196.0, 44.5);
    h.hline(14.0, 12.5, 196.0);
    h.hline(14.0, 18.5, 196.0);
    h.hline(14.0, 24.4, 196.0);
    h.hline(14.0, 30.5, 196.0);
    h.hline(14.0, 42.5, 196.0);
    h.vline(147.5, 3.5, 27.0);
    h.label(QStringLiteral("CONTRIBUINTE "), 17.7, 6.6, 10, true);
    h.label(QStringLiteral("BOLETIM DE ABATE N.º"), 152.1, 4.5, 10, true);
    h.field(QStringLiteral("NUMERO_ANO"), header, 165.1, 8.7, 30.0, 10);
    h.label(QStringLiteral("Titular"), 20.1, 13.2, 7);
    h.field(QStringLiteral("RAZAO_EMPRESA"), header, 27.5, 13.2, 118.5, 8);
    h.label(QStringLiteral("IE"), 149.5, 13.2, 7);
    h.field(QStringLiteral("INSCRICAO_ESTADUAL"), header, 158.0, 13.2, 50.0, 8);
    h.label(QStringLiteral("Endereço"), 16.4, 19.1, 7);
    h.field(QStringLiteral("ENDERECO"), header, 27.5, 19.1, 118.5, 8);
    h.label(QStringLiteral("CNPJ"), 149.5, 19.1, 7);
    h.field(QStringLiteral("CGC"), header, 158.2, 19.1, 50.0, 8);
    h.label(QStringLiteral("Município"), 16.4, 24.9, 7);
    h.field(QStringLiteral("CIDADE"), header, 27.5, 24.9, 100.0, 8);
    h.label(QStringLiteral("UF"), 136.5, 24.9, 7);
    h.field(QStringLiteral("UF"), header, 140.8, 24.9, 6.0, 8);
    h.label(QStringLiteral("CNAE"), 149.5, 24.9, 7);
    h.field(QStringLiteral("CNAE"), header, 158.2, 24.9, 50.0, 8);
    h.label(QStringLiteral("GADO ABATIDO - ESPÉCIE"), 81.8, 32.0, 9, true);
    h.field(QStringLiteral("DESCRICAO_ESPECIE_GRUPO"), header, 127.8, 32.0, 60.0, 8);
    h.label(QStringLiteral("ABATE"), 19.3, 37.6, 8);
    h.label(QStringLiteral("LOCAL:"), 48.2, 37.6, 8);
    myCheckBox3 = h.checkBox(QStringLiteral("myCheckBox3"), 66.7, 36.5);
    h.label(QStringLiteral("Próprio"), 66.7 + kCheckBox + 0.8, 37.6, 8);
    myCheckBox4 = h.checkBox(QStringLiteral("myCheckBox4"), 113.0, 36.5);
    h.label(QStringLiteral("de Terceiro"), 113.0 + kCheckBox + 0.8, 37.6, 8);
    h.label(QStringLiteral("Data"), 147.9, 37.6, 8);
    h.field(QStringLiteral("DATA"), header, 156.4, 37.6, 30.0, 8, kDate);
    h.label(QStringLiteral("PAUTA FISCAL - PORT. CAT Nº"), 16.1, 43.1, 8);
    h.number(QStringLiteral("PORTARIA_CAT"), header, 60.3, 43.1, 6.3, 8, QString());
    h.label(QStringLiteral("/"), 67.7, 43.1, 8);
    h.field(QStringLiteral("ANO_PORTARIA_CAT"), header, 69.8, 43.1, 12.0, 8);
    h.label(QStringLiteral("ALÍQUOTA APLICÁVEL"), 112.4, 43.4, 8);
    h.label(QStringLiteral("%"), 190.5, 43.4, 8);

    report::Band* detail =
        r.AddBand(report::BandKind::Detail, QStringLiteral("ppDetailBand7"), 188.4);
    detail->BeforePrint = [this](report::Band& band) { ppDetailBand7BeforePrint(band); };
    Painter d(detail);
    struct Column {
        QStringList heading;
        double headingLeft;
        const char* field;
        double left, width;
    };
    struct Section {
        const char* title;
        double titleX, titleY, headingTop, linesTop, totalsTop;
        report::DataPipeline* data;
        std::vector<Column> columns;
        double somas, totalQuantity, totalQuantityWidth, totalValue, totalValueWidth, totalWeight,
            totalWeightWidth;
        QString weightMask;
    };
    const Section sections[] = {
        {"GADO RECEBIDO DE ESTABELECIMENTO SITUADO NESTE ESTADO - DADOS DO ABATE",
         39.7,
         1.9,
         7.7,
         18.0,
         87.3,
         empresa,
         {{{"Discriminação ", "do ", "Gado"}, 16.4, "DESCRICAO_ESPECIE_GADO", 18.5, 22.8},
          {{"Quantidade", "de", "Cabeças"}, 46.6, "QUANTIDADE", 54.2, 17.7},
          {{"Valor Unitário", "ou", "Pauta Fiscal"}, 76.7, "VALOR_UNITARIO", 82.5, 23.3},
          {{"Valor Tributado", "(Base Calculo)"}, 110.1, "VALOR_TOTAL", 128.6, 22.8},
          {{"Peso das Peças", "Inteiras (carne e ossos)", "KG"}, 156.6, "PESO", 173.6, 23.0}},
         23.8,
         46.3,
         26.2,
         109.8,
         42.3,
         157.4,
         39.7,
         kAmountBrackets},
        {"GADO RECEBIDO DIRETAMENTE DE OUTRA UNID. DA FEDERAÇÃO - DADOS DO ABATE",
         34.4,
         93.4,
         98.4,
         109.5,
         183.4,
         outra,
         {{{"Discriminação ", "do", "Gado"}, 16.4, "DESCRICAO_ESPECIE_GADO", 19.6, 21.4},
          {{"Quantidade", "de", "Cabeças"}, 45.0, "QUANTIDADE", 54.8, 17.2},
          {{"Valor Unitário", "ou", "Pauta Fiscal"}, 76.2, "VALOR_UNITARIO", 87.0, 18.8},
          {{"Valor Total"}, 109.0, "VALOR_TOTAL", 128.6, 22.8},
          {{"Peso das Peças", "Inteiras (carne e ossos)", "KG"}, 157.4, "PESO", 176.7, 20.4}},
         25.7,
         45.8,
         26.7,
         111.7,
         40.5,
         157.4,
         40.0,
         kAmount},
    };
    for (const Section& s : sections) {
        const bool upper = s.data == empresa;
        const double top = s.titleY - 1.0;
        const double bottom = s.totalsTop + 4.5;
        d.stretching(true);
        d.box(14.0, top, 196.0, bottom - top);
        d.stretching(false);
        d.hline(14.0, s.headingTop - 0.5, 196.0);
        d.hline(14.0, s.linesTop - 0.5, 196.0);
        d.hline(14.0, s.totalsTop - 0.5, 196.0);
        d.stretching(true);
        for (int i = 1; i < 5; ++i)
            d.vline(kColumns3[i], s.headingTop - 0.5, bottom - s.headingTop + 0.5);
        d.stretching(false);
        d.label(QString::fromUtf8(s.title), s.titleX, s.titleY, 9, true);
        report::Band* line =
            d.lines(s.data, 0, s.linesTop, 210.0, 2.6, s.totalsTop - s.linesTop - 0.6);
        Painter l(line);
        for (size_t i = 0; i < s.columns.size(); ++i) {
            const Column& c = s.columns[i];
            const bool isNumber = QLatin1String(c.field) != QLatin1String("DESCRICAO_ESPECIE_GADO");
            d.heading(c.heading, c.headingLeft, s.headingTop, kColumns3[i], kColumns3[i + 1], true);
            const QString field = QString::fromLatin1(c.field);
            if (!isNumber)
                l.field(field, nullptr, c.left, 0, c.width, 6);
            else
                l.number(field, nullptr, c.left, 0, c.width, 7,
                         field == u"QUANTIDADE" ? kInteger : kAmount);
        }
        if (upper) line->KeepTogether = true;
        d.label(QStringLiteral("SOMAS"), s.somas, s.totalsTop, 8, true);
        const QString side = upper ? QStringLiteral("_DE") : QStringLiteral("_FE");
        d.number(QStringLiteral("TOTAL_QUANTIDADE"), s.data, s.totalQuantity, s.totalsTop,
                 s.totalQuantityWidth, 7, kInteger)
            ->Name = QStringLiteral("TOTAL_QUANTIDADE") + side;
        d.number(QStringLiteral("TOTAL_VALOR_TOTAL"), s.data, s.totalValue, s.totalsTop,
                 s.totalValueWidth, 7, kAmount)
            ->Name = QStringLiteral("TOTAL_VALOR_TOTAL") + side;
        d.number(QStringLiteral("TOTAL_PESO"), s.data, s.totalWeight, s.totalsTop,
                 s.totalWeightWidth, 7, s.weightMask)
            ->Name = QStringLiteral("TOTAL_PESO") + side;
    }

    Painter m(r.AddBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand3"), 99.2));
    m.box(14.0, 0.5, 196.0, 62.5);
    m.label(QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO"), 17.2, 1.1, 9, true);
    m.label(QStringLiteral("SALDO DO BOLETIM Nº"), 16.1, 6.3, 7);
    m.field(QStringLiteral("NUMERO_BOLETIM_ANTERIOR"), header, 45.0, 6.3, 30.0, 8)->Name =
        QStringLiteral("NUMERO_BOLETIM_ANTERIOR");
    struct Figure {
        const char* letter;
        double letterX, letterY, x, y, width;
        const char* name;
    };
    const Figure figures[] = {
        {"A", 155.3, 6.6, 160.6, 6.3, 22.2, "ppVariable29"},
        {nullptr, 0, 0, 138.9, 11.6, 12.2, "ppVariable30"},
        {nullptr, 0, 0, 138.9, 16.1, 12.2, "ppVariable31"},
        {"B", 134.9, 20.6, 138.9, 20.6, 12.2, "ppVariable32"},
        {"C", 155.3, 25.7, 160.9, 25.7, 22.0, "ppVariable33"},
        {nullptr, 0, 0, 138.9, 31.5, 12.2, "ppVariable34"},
        {nullptr, 0, 0, 138.9, 36.2, 12.2, "ppVariable35"},
        {nullptr, 0, 0, 137.3, 41.0, 13.8, "ppVariable38"},
        {nullptr, 0, 0, 137.3, 46.0, 13.8, "ppVariable39"},
        {"D", 134.9, 51.1, 138.9, 51.1, 12.2, "ppVariable36"},
        {"E", 155.3, 57.7, 159.3, 57.7, 23.5, "ppVariable37"},
    };
    for (const Figure& f : figures) {
        m.figure(QString::fromLatin1(f.name), f.x, f.y, f.width);
        if (!f.letter) continue;
        m.box(f.letterX - 1.0, f.letterY - 0.6, 29.4, 4.6, 1.0);
        m.label(QString::fromLatin1(f.letter), f.letterX, f.letterY, 8);
    }
    m.label(QStringLiteral("DESTE ESTADO"), 46.0, 11.6, 8);
    m.label(QStringLiteral("DE OUTRA UNIDADE DA FEDERAÇÃO"), 46.0, 16.1, 8);
    m.label(QStringLiteral("ENTRADAS"), 19.6, 16.9, 8, true);
    m.label(QStringLiteral("SOMA"), 58.5, 20.6, 8);
    m.label(QStringLiteral("SUBTOTAL (A + B)"), 50.8, 25.7, 8);
    m.label(QStringLiteral("ABATES"), 46.3, 31.5, 8);
    m.label(QStringLiteral("SAÍDAS EM PÉ"), 46.3, 36.2, 8);
    m.field(QStringLiteral("DESCRICAO_SAIDA1"), header, 46.3, 41.0, 80.0, 8);
    m.label(QStringLiteral("SAÍDAS"), 22.0, 43.7, 8, true);
    m.field(QStringLiteral("DESCRICAO_SAIDA2"), header, 46.0, 46.0, 80.0, 8);
    m.label(QStringLiteral("SOMA"), 58.5, 51.1, 8);
    m.label(QStringLiteral("Saldo que passa para o boletim seguinte (C - D)"), 50.8, 57.7, 8);
    m.box(14.0, 63.8, 196.0, 16.0);
    m.label(QStringLiteral("OBS.:"), 17.2, 64.6, 8);
    m.memo(QStringLiteral("OBSERVACAO"), header, 24.9, 64.6, kObservationWidth,
           kObservationHeight3);
    m.box(14.0, 80.5, 196.0, 18.0);
    m.label(QStringLiteral("Declaramos, sob as penas da lei, que os dados do presente boletim são "
                           "expressão da verdade."),
            16.9, 81.2, 8);
    m.label(QStringLiteral("Em"), 66.7, 90.5, 8);
    m.field(QStringLiteral("DATA"), header, 72.8, 90.5, 30.0, 8, kDate);
    m.hline(130.0, 93.5, 70.0);
    m.label(QStringLiteral("nome do signatário"), 136.0, 93.9, 7);
}

}  // namespace printing
