// The graphical bulletin (ppReport1, and ppReport3 of the ordinance form) on
// the crafted day: the page models against golden files, the report lines
// made once, and the figures the text form of the same day shows.

#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/StoredLines.h"
#include "platform/format/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/TextPrinter.h"
#include "printout_fixture.h"

#include <QRegularExpression>

using printing::BulletinFiscalModel;

namespace {

// A fixed issue time keeps anything the layout takes from IssuedAt the same on each run, which the
// golden dumps rely on.
const QDateTime kIssued(QDate(2026, 3, 11), QTime(9, 0));

// The texts of the operations of a page model by the item they came from.
QString textOf(const report::Document& d, const QString& source) {
    // The first match in page order, then in print order, wins, so an item that prints several
    // times answers with its first text only.
    for (const report::Page& p : d.pages)
        for (const report::Op& op : p.ops)
            if (op.source == source && op.kind == report::OpKind::Text) return op.text;
    // The marker keeps an absent item apart from one that printed an empty text, which comes back
    // as "".
    return QStringLiteral("<%1 missing>").arg(source);
}

// Reads a printed figure in either negative style. "(3.800,00)" loses its brackets and dots,
// parses as 3800 and is negated; "-6.549,50" keeps its minus sign for strToFloat.
double numberIn(const QString& text) {
    QString t = text.trimmed();
    const bool brackets = t.startsWith(u'(');
    t.remove(u'(').remove(u')');
    // The dots group thousands and have to go before parsing; the comma stays as the decimal
    // separator.
    const double v = format::strToFloat(t.remove(u'.'));
    return brackets ? -v : v;
}

}  // namespace

// Lays out bulletins of the crafted day. The reports object lives as long as the test, so pointers
// to its reports stay valid, and successive calls of layoutOf prepare the same object again.
class BulletinReportsTest : public CraftedDayTest {
protected:
    // Prepares the reports for b, then asks which one applies, and stamps that one before it is
    // laid out. Through chosen a test learns, by address, whether ppReport1 or ppReport3 was
    // picked.
    report::Document layoutOf(const BulletinFiscalModel& b, report::Report** chosen = nullptr) {
        reports.prepare(b);
        report::Report& r = reports.chosen();
        if (chosen) *chosen = &r;
        r.IssuedAt = kIssued;
        return report::layout(r);
    }
    void expectDocument(const QString& name, const report::Document& d) {
        // The page images are only written, as name_1.png, name_2.png and so on, for looking at.
        // The comparison is made on the text dump alone.
        for (int i = 0; i < d.PageCount(); ++i)
            report::renderPage(d.pages[i], 100)
                .save(testsupport::goldenOutputDir() +
                      QStringLiteral("/%1_%2.png").arg(name).arg(i + 1));
        testsupport::expectGolden(QStringLiteral("bulletin/golden/%1.txt").arg(name),
                                  report::dumpDocument(d));
    }
    double count(const QString& sql) { return conn->scalar(sql, {}).toDouble(); }

    printing::BulletinReports reports;
};

TEST_F(BulletinReportsTest, FullBulletinOnTwoPages) {
    report::Report* chosen = nullptr;
    const report::Document d = layoutOf(model(10), &chosen);
    EXPECT_EQ(chosen, &reports.ppReport1);
    ASSERT_EQ(d.PageCount(), 2);
    expectDocument(QStringLiteral("ppReport1_dia_com_compras"), d);
    // A = 12 carried by bulletin 4, B = 15 + 30, C = 57, D = 45 + 3 + 2 + 1, E = 6.
    const struct {
        // Pairs of item and printed text. C is A + B, 12 + 45 = 57; D adds up to 51; E is what
        // remains, 57 - 51 = 6.
        const char* item;
        const char* text;
    } figures[] = {{"ppVariable1", "12"}, {"ppVariable2", "15"}, {"ppVariable3", "30"},
                   {"ppVariable4", "45"}, {"ppVariable5", "57"}, {"ppVariable6", "45"},
                   {"ppVariable7", "3"},  {"ppVariable11", "2"}, {"ppVariable12", "1"},
                   {"ppVariable8", "51"}, {"ppVariable9", "6"}};
    for (const auto& f : figures)
        EXPECT_EQ(textOf(d, QString::fromLatin1(f.item)), QString::fromLatin1(f.text)) << f.item;
}

TEST_F(BulletinReportsTest, OrdinanceFormOnOnePageWithTheParametersOrdinance) {
    // The parameters change before the model is loaded. PORTARIA_BOLETIM_ABATE = 1 is what makes
    // chosen() answer ppReport3 instead of ppReport1.
    execute(
        "UPDATE KORVA_PEC.PARAMETROS SET PORTARIA_BOLETIM_ABATE = 1, BOLETIM_ABATE_PORTARIA_CAT "
        "= 42, BOLETIM_ABATE_PORTARIA_CAT_ANO = 2021 WHERE CODIGO_EMPRESA = 1");
    const BulletinFiscalModel b = model(10);
    report::Report* chosen = nullptr;
    const report::Document d = layoutOf(b, &chosen);
    EXPECT_EQ(chosen, &reports.ppReport3);
    ASSERT_EQ(d.PageCount(), 1);
    expectDocument(QStringLiteral("ppReport3_portaria"), d);
    // C and E again, under this form's own items: the same 57 and 6 that ppVariable5 and
    // ppVariable9 show on the full bulletin.
    EXPECT_EQ(textOf(d, "ppVariable33"), "57");
    EXPECT_EQ(textOf(d, "ppVariable37"), "6");
}

// The box of the bulletin's own kind, whatever the list window shows.
TEST_F(BulletinReportsTest, KindBoxesFollowTheBulletinsKind) {
    const struct {
        const char* kind;
        // A null kind is stored as NULL and counts as own slaughter, like "P". The order P, T,
        // NULL turns the boxes over and back, so a tick left from the pass before would show.
        bool proprio;
    } cases[] = {{"P", true}, {"T", false}, {nullptr, true}};
    for (const auto& c : cases) {
        execute("UPDATE KORVA_PEC.BOLETIM_ABATE SET TIPO_ABATE = :K WHERE ID_BOLETIM_ABATE = 10",
                {{"K", c.kind ? QVariant(QString::fromLatin1(c.kind)) : QVariant()}});
        reports.prepare(model(10));
        EXPECT_EQ(reports.myCheckBox1->Value.toBool(), c.proprio);
        EXPECT_EQ(reports.myCheckBox3->Value.toBool(), c.proprio);
        EXPECT_EQ(reports.myCheckBox2->Value.toBool(), !c.proprio);
        EXPECT_EQ(reports.myCheckBox4->Value.toBool(), !c.proprio);
    }
}

TEST_F(BulletinReportsTest, ReportLinesAreMadeAtTheFirstPrintoutOnly) {
    const printing::BulletinKey key = printing::bulletinKey(10, 1);
    EXPECT_TRUE(printing::ensureReportLines(key));
    // Counts the whole table, so the 4 also says that no other bulletin has report lines at this
    // point.
    const double lines = count("SELECT COUNT(*) FROM KORVA_PEC.REL_BOLETIM_ABATE");
    EXPECT_EQ(lines, 4);
    // A correction made in the maintenance window stays.
    execute(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = 11 WHERE LOCALIDADE_UF = 'DE' "
        "AND DESCRICAO_ESPECIE_GADO = 'BOI'");
    EXPECT_FALSE(printing::ensureReportLines(key));
    const BulletinFiscalModel b = model(10);
    // The BOI line goes from 10 to 11 heads and the other upper line keeps its 5, so the total
    // rises from 15 to 16 and the slaughtered heads from 45 to 46.
    EXPECT_EQ(b.upperTotals().heads, 16);
    // The heads slaughtered follow the correction, on both forms.
    EXPECT_EQ(b.movement.slaughtered, 46);
    reports.prepare(b);
    // layoutOf prepares the same reports a second time; the total must still be 16, not a sum over
    // both passes.
    EXPECT_EQ(textOf(layoutOf(b), "TOTAL_QUANTIDADE_DE"), "16");
}

// The text form and the graphical form of the same day show the same
// heads, values, weights and credits, and the same movement A to E.
TEST_F(BulletinReportsTest, TextAndGraphicalFormsAgree) {
    // Both forms are made from this one model, so a difference between them comes from the
    // printing and not from the data.
    const BulletinFiscalModel b = model(10);
    const report::Document graphical = layoutOf(b);

    const textprint::Document text = printing::textDocumentOf(b);
    ASSERT_EQ(text.pages.size(), 2);
    const textprint::PageGrid sheet(text.pages[0], 80), movement(text.pages[1], 80);
    // Picks the figures out of a text line, left to right: pieces made only of digits, dots and
    // commas, with an optional minus, are kept; labels and bracketed numbers drop out.
    const auto numbersOn = [](const textprint::PageGrid& g, int line) {
        QList<double> out;
        for (const QString& t :
             g.text(line).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (QRegularExpression(QStringLiteral("^-?[0-9.,]+$")).match(t).hasMatch())
                out << numberIn(t);
        return out;
    };

    const QStringList totals = {"TOTAL_QUANTIDADE", "TOTAL_VALOR_TOTAL", "TOTAL_PESO",
                                "TOTAL_VALOR_CREDITO"};
    const QList<double> upper = numbersOn(sheet, 47), lower = numbersOn(sheet, 70);
    ASSERT_EQ(upper.size(), 4);
    ASSERT_EQ(lower.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(numberIn(textOf(graphical, totals[i] + "_DE")), upper[i])
            << totals[i].toStdString();
        EXPECT_DOUBLE_EQ(numberIn(textOf(graphical, totals[i] + "_FE")), lower[i])
            << totals[i].toStdString();
    }

    const struct {
        int line;
        int index;  // of the number on the line
        const char* item;
    } figures[] = {{5, 1, "ppVariable1"},  {7, 0, "ppVariable2"},   {9, 0, "ppVariable3"},
                   {12, 0, "ppVariable4"}, {14, 0, "ppVariable5"},  {16, 0, "ppVariable6"},
                   {18, 0, "ppVariable7"}, {20, 0, "ppVariable11"}, {21, 0, "ppVariable12"},
                   {25, 0, "ppVariable8"}, {27, 0, "ppVariable9"}};
    for (const auto& f : figures) {
        const QList<double> on = numbersOn(movement, f.line);
        ASSERT_GT(on.size(), f.index) << f.line;
        EXPECT_DOUBLE_EQ(numberIn(textOf(graphical, QString::fromLatin1(f.item))), on[f.index])
            << f.item;
    }
}

// A negative weight total prints in brackets above and with a minus sign below.
TEST_F(BulletinReportsTest, NegativeWeightTotals) {
    // The lines have to exist before the updates, which would otherwise find no row to change. As
    // they are made only once, the negative weights stay when the model is loaded.
    printing::ensureReportLines(printing::bulletinKey(10, 1));
    execute(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET PESO = -5000 WHERE LOCALIDADE_UF = 'DE' AND "
        "DESCRICAO_ESPECIE_GADO = 'BOI'");
    execute(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET PESO = -9000 WHERE LOCALIDADE_UF = 'FE' AND "
        "DESCRICAO_ESPECIE_GADO = 'BOI'");
    const report::Document d = layoutOf(model(10));
    // The other upper line weighs 1.200,00, so -5000 + 1200 = -3800. Below, the rest is 2.450,50
    // and -9000 + 2450,50 = -6549,50.
    EXPECT_EQ(textOf(d, "TOTAL_PESO_DE"), "(3.800,00)");
    EXPECT_EQ(textOf(d, "TOTAL_PESO_FE"), "-6.549,50");
}

// A bulletin without report lines still prints its header and movement; the
// first bulletin of the company and group has no previous one and A is 0.
TEST_F(BulletinReportsTest, BulletinsWithoutLinesOrPredecessor) {
    // The 7 heads left over by bulletin 10 must turn up as A of bulletin 11, whose number 6 makes
    // 005/2026 its predecessor.
    execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 7 WHERE "
        "ID_BOLETIM_ABATE = 10");
    addBulletin(11, 6, QDate(2026, 3, 11), QVariant());
    const struct {
        double bulletin;
        const char* previous;  // NUMERO_BOLETIM_ANTERIOR as printed
        const char* a;
        const char* slaughtered;
    } cases[] = {
        {11, "005/2026", "7", "0"},  // a day without purchases: no lines at all
        {9, "", "0", "0"},           // the first bulletin (its day has no purchases)
    };
    for (const auto& c : cases) {
        const BulletinFiscalModel b = model(c.bulletin);
        const report::Document d = layoutOf(b);
        ASSERT_EQ(d.PageCount(), 2) << c.bulletin;
        EXPECT_EQ(b.previous.name(), QString::fromLatin1(c.previous));
        EXPECT_EQ(textOf(d, "ppVariable1"), QString::fromLatin1(c.a)) << c.bulletin;
        EXPECT_EQ(textOf(d, "ppVariable6"), QString::fromLatin1(c.slaughtered)) << c.bulletin;
        // Without lines the total prints as an empty text, not as 0. The item itself is still on
        // the page, or textOf would answer with its marker.
        EXPECT_EQ(textOf(d, "TOTAL_QUANTIDADE_DE"), "") << c.bulletin;
        const QString dump = report::dumpDocument(d);
        EXPECT_TRUE(dump.contains(QStringLiteral("\"Frigorífico Teste Ltda\""))) << c.bulletin;
    }
}

// A day whose lines outgrow the page, on both forms: every line prints
// once, within the paper; the lines that go on to the next page stand under
// their section's heading again; no horizontal rule runs through a text.
TEST_F(BulletinReportsTest, LinesThatOutgrowThePageGoOnUnderTheirHeading) {
    // The day's own lines are made first, so the 150 rows come on top of them: G000 to G049 in the
    // upper block, G050 to G149 in the lower. The unique names let the printed rows be counted one
    // by one.
    printing::ensureReportLines(printing::bulletinKey(10, 1));
    for (int i = 0; i < 150; ++i)
        execute(
            "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE, ID_BOLETIM_ABATE, "
            "LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, DESCRICAO_ESPECIE_GADO, QUANTIDADE, "
            "VALOR_UNITARIO, VALOR_TOTAL, PESO, VALOR_CREDITO) VALUES (:K, 10, :UF, 'BOVINOS', "
            ":G, 1, 100, 100, 10, 12)",
            {{"K", 1000.0 + i},
             {"UF", i < 50 ? "DE" : "FE"},
             {"G", QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'))}});
    for (const bool ordinance : {false, true}) {
        SCOPED_TRACE(ordinance ? "ppReport3" : "ppReport1");
        execute(
            "UPDATE KORVA_PEC.PARAMETROS SET PORTARIA_BOLETIM_ABATE = :P WHERE "
            "CODIGO_EMPRESA = 1",
            {{"P", ordinance ? 1.0 : 0.0}});
        report::Report* chosen = nullptr;
        const report::Document d = layoutOf(model(10), &chosen);
        ASSERT_EQ(chosen, ordinance ? &reports.ppReport3 : &reports.ppReport1);
        static const QRegularExpression isLine(QStringLiteral("^G\\d{3}$"));
        // Compared with the whole text of an operation, so the hyphen and the trailing space
        // count.
        const QString heading =
            ordinance ? QStringLiteral("Discriminação ") : QStringLiteral("Discrimina-");
        QStringList printed;
        for (int p = 0; p < d.PageCount(); ++p) {
            const report::Page& page = d.pages[p];
            int lines = 0, headings = 0;
            // Start values below any real position on the page; the smallest top found is the
            // topmost line or heading, whatever order the operations come in.
            double firstLine = 1e9, firstHeading = 1e9;
            for (const report::Op& op : page.ops) {
                if (op.kind != report::OpKind::Text) continue;
                EXPECT_LE(op.rect.bottom(), page.size.height() + 1e-6) << op.text.toStdString();
                if (isLine.match(op.text).hasMatch()) {
                    printed << op.text;
                    ++lines;
                    firstLine = std::min(firstLine, op.rect.top());
                }
                if (op.text == heading) {
                    ++headings;
                    firstHeading = std::min(firstHeading, op.rect.top());
                }
                // A horizontal rule has height 0. It is held against a text only where the two
                // overlap sideways, and may lie within 0.3 of the text's top or bottom edge: for a
                // text from 10 to 14, a rule at 10.2 passes and one at 12 fails.
                for (const report::Op& rule : page.ops) {
                    if (rule.kind == report::OpKind::Line && rule.rect.height() == 0 &&
                        !op.text.isEmpty() && rule.rect.left() < op.rect.right() &&
                        rule.rect.right() > op.rect.left()) {
                        EXPECT_FALSE(rule.rect.top() > op.rect.top() + 0.3 &&
                                     rule.rect.top() < op.rect.bottom() - 0.3)
                            << "rule through \"" << op.text.toStdString() << "\" on page " << p + 1;
                    }
                }
            }
            // A page without any of the added rows needs no heading.
            if (lines > 0) {
                EXPECT_GE(headings, 1) << "page " << p + 1;
                EXPECT_LT(firstHeading, firstLine) << "page " << p + 1;
            }
        }
        printed.sort();
        // Both checks are needed: one row lost and another printed twice would still give 150, but
        // then removeDuplicates would remove 1.
        EXPECT_EQ(printed.size(), 150);
        EXPECT_EQ(printed.removeDuplicates(), 0);
    }
}
