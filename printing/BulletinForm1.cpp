// ppReport1: the full bulletin on two "Ofício" pages.

#include "platform/report/BandBuilder.h"
#include "platform/report/TextMetrics.h"
#include "printing/BulletinForms_p.h"
#include "printing/BulletinReports.h"

#include <QImage>
#include <QPainter>

namespace printing {

using namespace forms;

namespace {

// The copy-routing strip of the left margin, written vertically.
QImage routingStrip() {
    // Draws at 300 dots per inch, about 11.81 dots per mm; 9.5 by 30.4 mm becomes 112 by 359
    // pixels, fractions cut off.
    const double dotsPerMm = 300 / 25.4;
    QImage image(int(9.5 * dotsPerMm), int(30.4 * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    report::FontSpec spec;
    spec.pointSize = 6;
    QFont font = report::resolveFont(spec);
    // The pixel size replaces the point size of the spec, so the letters fit the image whatever
    // the screen's resolution: 2.2 mm is 25 dots.
    font.setPixelSize(int(2.2 * dotsPerMm));
    p.setFont(font);
    // Moves the origin to the bottom left corner and turns a quarter to the left: x now runs up
    // the image and y to the right, so the text reads from bottom to top.
    p.translate(0, image.height());
    p.rotate(-90);
    // Width and height change places because of the turn: 359 along the text and 112 across it.
    // The first line takes the left 56 dots of the image and the second the right 56.
    const QRectF area(0, 0, image.height(), image.width());
    p.drawText(QRectF(area.left(), area.top(), area.width(), area.height() / 2), Qt::AlignCenter,
               QStringLiteral("1ª via - Posto Fiscal"));
    p.drawText(QRectF(area.left(), area.height() / 2, area.width(), area.height() / 2),
               Qt::AlignCenter, QStringLiteral("2ª via - Emitente"));
    return image;
}

}  // namespace

// ---- ppReport1 ----

void BulletinReports::buildReport1() {
    // Only lays out bands and items; fields are bound by name to a pipeline and get their values
    // when the report prints. Positions are millimetres from the band's own top and the page's
    // left. The first two bands take 90.2 + 213.3 = 303.5 mm of page 1.
    report::Report& r = ppReport1;
    setOficio(r, QStringLiteral("Boletim de Abate"));
    report::DataPipeline* header = &ppBDE_Cabecalho;
    report::DataPipeline* empresa = &ppBDE_Empresa;
    report::DataPipeline* outra = &ppBDE_OutraUF;

    // Header: title and number, the issuer, the species, the kind of
    // slaughter and the day, box I's ordinance and the ICMS boxes.
    report::BandBuilder h(
        r.AddBand(report::BandKind::Title, QStringLiteral("ppHeaderBand1"), 90.2));
    h.box(14.0, 4.5, 132.0, 12.5);
    h.box(148.0, 4.5, 62.0, 12.5);
    h.label(QStringLiteral("BOLETIM DE ABATE"), 49.5, 9.0, 16, true);
    h.label(QStringLiteral("N.º"), 152.1, 6.9, 10, true);
    h.field(QStringLiteral("NUMERO_ANO"), header, 165.1, 10.6, 30.0, 10);
    // Frame and rules are separate items whose ends must agree: the box ends at 18.0 + 29.5 =
    // 47.5, and so do the vertical rules, at 23.0 + 24.5 and 39.0 + 8.5. Moving the box or
    // changing its height means changing them too.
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
    // Both check boxes are kept in members so that they can be reached after the layout is built.
    // Each caption starts 0.8 mm after its box, whatever size kCheckBox gives.
    myCheckBox1 = h.checkBox(QStringLiteral("myCheckBox1"), 66.7, 54.8, kCheckBox);
    h.label(QStringLiteral("Próprio"), 66.7 + kCheckBox + 0.8, 55.8, 8);
    myCheckBox2 = h.checkBox(QStringLiteral("myCheckBox2"), 113.0, 54.8, kCheckBox);
    h.label(QStringLiteral("de Terceiro"), 113.0 + kCheckBox + 0.8, 55.8, 8);
    h.label(QStringLiteral("Data"), 147.9, 55.8, 8);
    h.field(QStringLiteral("DATA"), header, 156.4, 55.8, 30.0, 8, kDate);
    h.box(14.0, 63.0, 196.0, 26.5);
    h.hline(14.0, 68.8, 196.0);
    h.hline(14.0, 73.8, 196.0);
    // Starts at 44.0 and not at the frame, so the cell to the left stays undivided and holds both
    // "ICMS" and "RECOLHIMENTO".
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
    // Fills the margin exactly: 4.5 + 9.5 = 14.0, the left edge of the boxes. The size is the one
    // routingStrip draws for, so a change here alone would distort the lettering.
    report::Item* strip = r.FirstBand(report::BandKind::Title)
                              ->Add(report::ItemKind::Image, QStringLiteral("ppImage1"),
                                    QRectF(4.5, 38.9, 9.5, 30.4));
    strip->Picture = routingStrip();

    // Detail: the two purchase sections, own state above, other states below.
    report::BandBuilder d(
        r.AddBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 213.3));
    // Both sections are drawn by the loop below; what differs between them comes from this table
    // or from the tests of `upper`.
    struct Section {
        double top;             // of the section's box
        // Null for the upper section, whose titles are written out in its own branch; the lower
        // branch reads it without a test.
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
        // The pipeline tells the sections apart, so the two rows of the table must not share one.
        const bool upper = s.data == empresa;
        // In the lower section this is the rule between its two title lines: 97.6 + 5.3 = 102.9,
        // under the title at 98.4 and above "DADOS DO ABATE" at 103.5.
        const double boxTop = upper ? s.top : s.top + 5.3;
        // The totals row is 5 mm high. The upper section ends at 92.3 + 5.0 = 97.3, just above the
        // lower one's top at 97.6; the lower ends at 203.4, inside the band's 213.3.
        const double bottom = s.totalsTop + 5.0;
        // Frame and rules are added with stretching on, titles, headings and figures with it off;
        // a new item belongs on the matching side of these two calls.
        d.stretching(true);
        d.box(8.0, s.top, 202.0, bottom - s.top);
        d.vline(138.0, s.top, bottom - s.top);
        d.hline(8.0, s.headingTop - 1.0, 202.0);
        d.hline(8.0, s.linesTop - 0.5, 202.0);
        d.hline(8.0, s.totalsTop - 0.5, 202.0);
        // Draws the inner column edges only, as the box supplies the outer two. They start at the
        // rule over the headings: in the upper section from 7.2 down 90.1 mm to 97.3. The edge at
        // 138.0 is left out because its rule already runs the section's full height; the
        // comparison is exact, so both places must use the same number.
        for (int i = 1; i < 7; ++i)
            if (kColumns1[i] != 138.0)
                d.vline(kColumns1[i], s.headingTop - 1.0, bottom - s.headingTop + 1.0);
        d.stretching(false);
        if (!upper) {
            // Ends at 8.0 + 130.0 = 138.0, so only the purchase side gets the second title line.
            d.hline(8.0, boxTop, 130.0);
            // The table holds plain bytes with accented letters, so they are read as UTF-8;
            // fromLatin1 would make two characters of each accented letter.
            d.label(QString::fromUtf8(s.leftTitle), 17.2, 98.4, 9, true);
            d.label(QStringLiteral("DADOS DO ABATE"), 60.6, 103.5, 9, true);
            // Centred over box IV, clear of its rule: a size smaller when the
            // title would not fit between the rule and the frame.
            report::Item* iv = d.label(QStringLiteral("IV - CRÉDITO A UTILIZAR NA CONTA GRÁFICA"),
                                       138.8, 98.7, 9, true);
            // 70.7 mm: from 0.8 right of the rule at 138.0 to 0.5 short of the frame at 210.0.
            const double room = 209.5 - 138.8;
            // Goes down from 9 in half points until the title fits; the floor of 6 ends the loop
            // even when it still does not.
            while (iv->Font.pointSize > 6 && report::textWidth(iv->Text, iv->Font) > room)
                iv->Font.pointSize -= 0.5;
            // The item gets the whole room as its width, or centring would work only within the
            // label's own width.
            iv->Rect.setWidth(room);
            iv->Alignment = Qt::AlignHCenter;
        } else {
            d.label(QStringLiteral("DADOS DO ABATE"), 60.6, 1.9, 9, true);
            d.label(QStringLiteral("II - CRÉDITO UTILIZADO"), 141.8, 1.9, 9, true);
        }
        const double y = s.headingTop;
        // Each heading passes its own left edge from the table and the two kColumns1 edges of its
        // column; seven columns need the eight edges 0 to 7.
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
        report::BandBuilder line(
            d.lines(s.data, 0, s.linesTop, 202.0, 2.6, s.totalsTop - s.linesTop - 0.6, s.top));
        // The lines get the height between the headings and the totals, less 0.6 mm: 72.6 mm in
        // the upper section, room for 27 whole lines of 2.6, and 80.1 mm in the lower, room for
        // 30. Items of a line name no pipeline, since d.lines was given the section's.
        report::Item* kind = line.field(QStringLiteral("DESCRICAO_ESPECIE_GADO"), nullptr,
                                        upper ? 15.1 : 15.3, 0, upper ? 17.5 : 16.9, 6);
        (void)kind;
        // Left edge and width differ by section but the right edge does not: 36.0 + 13.0 and 35.2
        // + 13.8 both end at 49.0, as does the total below. Change the two numbers together.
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

        // One caption for each side of the rule at 138.0: the purchase totals and the credit
        // total.
        for (double x : {17.5, 144.7}) {
            report::Item* somas = d.label(QStringLiteral("SOMAS"), x, s.totalsTop - 0.2, 8, true);
            somas->Alignment = Qt::AlignHCenter;
        }
        const double t = s.totalsTop;
        // Both sections use the same field names, so the suffix keeps the item names apart:
        // TOTAL_PESO_DE above and TOTAL_PESO_FE below.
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
    // Starts page 2; positions count from this band's top again.
    title2->NewPageBefore = true;
    // The handler runs on this object each time the band is about to print, so the object must
    // still exist then.
    title2->BeforePrint = [this](report::Band& band) { ppTitleBand2BeforePrint(band); };
    report::BandBuilder m(title2);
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
    // Going by the captions, B sums the entries, C is A + B, and E is C - D. Nothing is calculated
    // here: the loop only places variables, found by name and not by order, as ppVariable11 and
    // ppVariable12 stand before ppVariable8.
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
        m.variable(QString::fromLatin1(f.name), f.x, f.y, f.width, 8, kInteger);
        if (!f.letter) continue;
        // The box starts 1 mm left of and above the letter and takes in the figure too: for A it
        // runs from 155.6 to 185.0, around the figure at 160.6.
        m.box(f.letterX - 1.0, f.y - 1.0, 29.4, 5.3, 1.0);
        m.label(QString::fromLatin1(f.letter), f.letterX, f.y, 8);
    }
    m.hline(14.0, 25.5, 196.0);
    m.hline(14.0, 57.5, 196.0);
    // Ends at 105.5, above the line for the balance carried forward at 106.1, whose long caption
    // needs the undivided width.
    m.vline(44.0, 25.5, 80.0);
    m.label(QStringLiteral("ENTRADAS"), 19.6, 32.8, 8, true);
    // The captions repeat the heights of the figures table, 27.5 for ppVariable2 and so on; a
    // figure and its caption have to be moved together.
    m.label(QStringLiteral("DESTE ESTADO"), 46.0, 27.5, 8);
    m.label(QStringLiteral("DE OUTRA UNIDADE DA FEDERAÇÃO"), 46.0, 35.2, 8);
    m.label(QStringLiteral("SOMA"), 46.3, 41.8, 8);
    m.label(QStringLiteral("SUBTOTAL (A + B)"), 129.4, 50.0, 8);
    m.label(QStringLiteral("ABATES"), 46.3, 59.5, 8);
    m.label(QStringLiteral("SAÍDAS EM PÉ"), 46.3, 67.2, 8);
    // The captions of ppVariable11 and ppVariable12 come from the header's data, unlike the fixed
    // ones around them.
    m.field(QStringLiteral("DESCRICAO_SAIDA1"), header, 46.3, 74.9, 80.0, 8);
    m.label(QStringLiteral("SAÍDAS"), 22.0, 77.8, 8, true);
    m.field(QStringLiteral("DESCRICAO_SAIDA2"), header, 46.0, 82.5, 80.0, 8);
    m.label(QStringLiteral("SOMA"), 46.3, 97.4, 8);
    m.label(QStringLiteral("Saldo que passa para o boletim seguinte (C - D)"), 93.1, 106.1, 8);
    m.box(14.0, 114.5, 196.0, 43.5);
    m.label(QStringLiteral("VI - CONTROLADORES MECÂNICOS"), 17.2, 115.6, 8, true);
    m.hline(14.0, 120.5, 196.0);
    // Together with the rule at 120.5 and the box's end at 158.0 these make five rows. No field is
    // bound in this table; only captions and "SF" are placed.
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
    // The box ends at 214.0, so kObservationHeight1 may be at most 54.7 and kObservationWidth at
    // most 184.9 for the text to stay inside.
    m.memo(QStringLiteral("OBSERVACAO"), header, 25.1, 159.3, kObservationWidth,
           kObservationHeight1, observationFont());
    m.box(14.0, 214.5, 196.0, 28.5);
    m.label(QStringLiteral("Declaramos, sob as penas da lei, que os dados do presente boletim são "
                           "expressão da verdade."),
            17.2, 215.6, 8);
    m.label(QStringLiteral("Em"), 77.0, 235.7, 8);
    m.field(QStringLiteral("DATA"), header, 83.1, 236.0, 30.0, 8, kDate);
    // The line to sign on, with its caption just below; the date stands to the left of it.
    m.hline(116.0, 235.0, 80.0);
    m.label(QStringLiteral("nome do signatário"), 118.5, 235.7, 7);

    report::BandBuilder v(
        r.AddBand(report::BandKind::Summary, QStringLiteral("ppDetailBand2"), 55.8));
    // Follows on page 2, as this band asks for no new page: 243.7 + 55.8 = 299.5 mm, a little less
    // than page 1 takes. Box and middle rule both end at 55.0.
    v.box(14.0, 0.5, 196.0, 54.5);
    v.vline(105.0, 6.5, 48.5);
    v.hline(14.0, 6.5, 196.0);
    v.label(QStringLiteral("VISTO DO POSTO FISCAL"), 88.6, 1.1, 8, true);
    v.label(QStringLiteral("1º"), 15.6, 7.4, 8);
    v.label(QStringLiteral("2º"), 106.6, 7.4, 8);
}

}  // namespace printing
