// ppReport3: the one-page bulletin of the ordinance form, without credit
// columns.

#include "platform/report/BandBuilder.h"
#include "platform/report/TextMetrics.h"
#include "printing/BulletinForms_p.h"
#include "printing/BulletinReports.h"

#include <vector>

namespace printing {

using namespace forms;

// ---- ppReport3 ----

void BulletinReports::buildReport3() {
    // Lays the report out in three bands, 48.7, 188.4 and 99.2 high, 336.3 together. Vertical
    // positions count from the top of their own band, so they start again near zero in the next
    // one. A taller band must still leave the three room on a single page.
    report::Report& r = ppReport3;
    setOficio(r, QStringLiteral("Boletim de Abate"));
    report::DataPipeline* header = &ppBDE_Cabecalho;
    report::DataPipeline* empresa = &ppBDE_EmpresaLinhas;
    report::DataPipeline* outra = &ppBDE_OutraUFLinhas;

    report::BandBuilder h(
        r.AddBand(report::BandKind::Title, QStringLiteral("ppHeaderBand3"), 48.7));
    // The frame ends at 3.5 + 44.5 = 48.0, within the 48.7 of the band. The vertical line at 147.5
    // ends at 3.5 + 27.0 = 30.5, on the fourth rule, so the two rows below it run the full width.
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
    // The two check boxes go into members because this method places them without setting their
    // state. Their captions are offset by kCheckBox, so they move along when the box size changes.
    myCheckBox3 = h.checkBox(QStringLiteral("myCheckBox3"), 66.7, 36.5, kCheckBox);
    h.label(QStringLiteral("Próprio"), 66.7 + kCheckBox + 0.8, 37.6, 8);
    myCheckBox4 = h.checkBox(QStringLiteral("myCheckBox4"), 113.0, 36.5, kCheckBox);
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
    // The handler captures this, so the BulletinReports object must stay at its address as long as
    // the band can print.
    detail->BeforePrint = [this](report::Band& band) { ppDetailBand7BeforePrint(band); };
    report::BandBuilder d(detail);
    // The heading has one string per text line. Its left edge is separate from the value's left
    // and width, so moving a column means changing both.
    struct Column {
        QStringList heading;
        double headingLeft;
        const char* field;
        double left, width;
    };
    // The vertical positions must rise from titleY through headingTop and linesTop to totalsTop,
    // because the loop below takes heights from their differences.
    struct Section {
        const char* title;
        double titleX, titleY, headingTop, linesTop, totalsTop;
        report::DataPipeline* data;
        std::vector<Column> columns;
        double sumsLabel, totalQuantity, totalQuantityWidth, totalValue, totalValueWidth,
            totalWeight, totalWeightWidth;
        QString weightMask;
    };
    // Entries are filled by position, so their order must match Section. Both need exactly five
    // columns: column i is set between kColumns3[i] and kColumns3[i + 1], and the dividers are
    // drawn for five.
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
        // The pipeline, not the place in the array, tells the two tables apart, so the name suffix
        // follows the data if the entries are reordered.
        const bool upper = s.data == empresa;
        const double top = s.titleY - 1.0;
        // The upper frame runs from 0.9 to 91.8 and the lower from 92.4 to 187.9, which leaves 0.6
        // between them and stays within the band's 188.4.
        const double bottom = s.totalsTop + 4.5;
        // stretching() is a switch for what is added after it, so the order of these calls
        // matters: the frame and the column dividers are added with it on, the horizontal rules
        // with it off.
        d.stretching(true);
        d.box(14.0, top, 196.0, bottom - top);
        d.stretching(false);
        d.hline(14.0, s.headingTop - 0.5, 196.0);
        d.hline(14.0, s.linesTop - 0.5, 196.0);
        d.hline(14.0, s.totalsTop - 0.5, 196.0);
        d.stretching(true);
        // The frame already draws the outer edges, so just the four inner dividers are needed. In
        // the upper table they start at 7.2 and are 84.6 long, ending at 91.8 on the frame's
        // bottom.
        for (int i = 1; i < 5; ++i)
            d.vline(kColumns3[i], s.headingTop - 0.5, bottom - s.headingTop + 0.5);
        d.stretching(false);
        d.label(QString::fromUtf8(s.title), s.titleX, s.titleY, 9, true);
        // The lines area stops 0.1 above the totals rule: in the upper table 18.0 + 68.7 = 86.7,
        // with the rule at 86.8.
        report::Band* line =
            d.lines(s.data, 0, s.linesTop, 210.0, 2.6, s.totalsTop - s.linesTop - 0.6, top);
        report::BandBuilder l(line);
        for (size_t i = 0; i < s.columns.size(); ++i) {
            const Column& c = s.columns[i];
            // Whatever is not the description counts as a number, so another text column would
            // need this test extended.
            const bool isNumber = QLatin1String(c.field) != QLatin1String("DESCRICAO_ESPECIE_GADO");
            d.heading(c.heading, c.headingLeft, s.headingTop, kColumns3[i], kColumns3[i + 1], true);
            const QString field = QString::fromLatin1(c.field);
            // The controls pass no pipeline of their own; s.data was given to d.lines() with the
            // band. Their top is 0 because it counts from the line, not from the detail band.
            if (!isNumber)
                l.field(field, nullptr, c.left, 0, c.width, 6);
            else
                l.number(field, nullptr, c.left, 0, c.width, 7,
                         field == u"QUANTIDADE" ? kInteger : kAmount);
        }
        if (upper) line->KeepTogether = true;
        d.label(QStringLiteral("SOMAS"), s.sumsLabel, s.totalsTop, 8, true);
        const QString side = upper ? QStringLiteral("_DE") : QStringLiteral("_FE");
        // Both tables use the same three total fields, so the suffix keeps the names of the
        // controls distinct within the report.
        d.number(QStringLiteral("TOTAL_QUANTIDADE"), s.data, s.totalQuantity, s.totalsTop,
                 s.totalQuantityWidth, 7, kInteger)
            ->Name = QStringLiteral("TOTAL_QUANTIDADE") + side;
        d.number(QStringLiteral("TOTAL_VALOR_TOTAL"), s.data, s.totalValue, s.totalsTop,
                 s.totalValueWidth, 7, kAmount)
            ->Name = QStringLiteral("TOTAL_VALOR_TOTAL") + side;
        // weightMask affects the total alone; the PESO lines use kAmount in both tables.
        d.number(QStringLiteral("TOTAL_PESO"), s.data, s.totalWeight, s.totalsTop,
                 s.totalWeightWidth, 7, s.weightMask)
            ->Name = QStringLiteral("TOTAL_PESO") + side;
    }

    report::BandBuilder m(
        r.AddBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand3"), 99.2));
    // The three frames of this band end at 63.0, 79.8 and 98.5, within its 99.2, so a taller one
    // pushes into the next.
    m.box(14.0, 0.5, 196.0, 62.5);
    m.label(QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO"), 17.2, 1.1, 9, true);
    m.label(QStringLiteral("SALDO DO BOLETIM Nº"), 16.1, 6.3, 7);
    m.field(QStringLiteral("NUMERO_BOLETIM_ANTERIOR"), header, 45.0, 6.3, 30.0, 8)->Name =
        QStringLiteral("NUMERO_BOLETIM_ANTERIOR");
    // A null letter means a plain figure, without box or letter.
    struct Figure {
        const char* letter;
        double letterX, letterY, x, y, width;
        const char* name;
    };
    // By the captions below, B sums the entries, C is A + B, D sums the exits and E is C - D. With
    // A = 10, entries 5 and 3 and exits 4 in all, B is 8, C 18, D 4 and E 14. The values are not
    // computed here; the variables are just placed by name.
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
        // The figures of the inner column share the right edge 151.1 (138.9 + 12.2 or 137.3 +
        // 13.8), so widening one means moving its x as well.
        m.variable(QString::fromLatin1(f.name), f.x, f.y, f.width, 8, kInteger);
        if (!f.letter) continue;
        // The box has to hold both letter and figure: for A it runs from 154.3 to 183.7 and the
        // figure ends at 182.8.
        m.box(f.letterX - 1.0, f.letterY - 0.6, 29.4, 4.6, 1.0);
        m.label(QString::fromLatin1(f.letter), f.letterX, f.letterY, 8);
    }
    // Captions and figures are tied by height alone: this one at 11.6 belongs to ppVariable30.
    // Moving a row means changing both places.
    m.label(QStringLiteral("DESTE ESTADO"), 46.0, 11.6, 8);
    m.label(QStringLiteral("DE OUTRA UNIDADE DA FEDERAÇÃO"), 46.0, 16.1, 8);
    m.label(QStringLiteral("ENTRADAS"), 19.6, 16.9, 8, true);
    m.label(QStringLiteral("SOMA"), 58.5, 20.6, 8);
    m.label(QStringLiteral("SUBTOTAL (A + B)"), 50.8, 25.7, 8);
    m.label(QStringLiteral("ABATES"), 46.3, 31.5, 8);
    m.label(QStringLiteral("SAÍDAS EM PÉ"), 46.3, 36.2, 8);
    // The two exit captions at 41.0 and 46.0 come from the data, unlike the fixed ones around
    // them, and name the figures ppVariable38 and ppVariable39.
    m.field(QStringLiteral("DESCRICAO_SAIDA1"), header, 46.3, 41.0, 80.0, 8);
    m.label(QStringLiteral("SAÍDAS"), 22.0, 43.7, 8, true);
    m.field(QStringLiteral("DESCRICAO_SAIDA2"), header, 46.0, 46.0, 80.0, 8);
    m.label(QStringLiteral("SOMA"), 58.5, 51.1, 8);
    m.label(QStringLiteral("Saldo que passa para o boletim seguinte (C - D)"), 50.8, 57.7, 8);
    m.box(14.0, 63.8, 196.0, 16.0);
    m.label(QStringLiteral("OBS.:"), 17.2, 64.6, 8);
    // The text starts at 64.6 and the frame ends at 79.8, so kObservationHeight3 may be at most
    // 15.2 before the memo crosses it.
    m.memo(QStringLiteral("OBSERVACAO"), header, 24.9, 64.6, kObservationWidth, kObservationHeight3,
           observationFont());
    m.box(14.0, 80.5, 196.0, 18.0);
    m.label(QStringLiteral("Declaramos, sob as penas da lei, que os dados do presente boletim são "
                           "expressão da verdade."),
            16.9, 81.2, 8);
    m.label(QStringLiteral("Em"), 66.7, 90.5, 8);
    m.field(QStringLiteral("DATA"), header, 72.8, 90.5, 30.0, 8, kDate);
    // The signature line ends at 200.0, inside the frame's right edge at 210.0.
    m.hline(130.0, 93.5, 70.0);
    m.label(QStringLiteral("nome do signatário"), 136.0, 93.9, 7);
}

}  // namespace printing
