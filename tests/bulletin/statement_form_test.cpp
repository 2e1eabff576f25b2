// The ICMS credit statement drawn whole (ppReport2) over the stored
// statement lines: page models of crafted days, the lines kept once filled,
// and the figures of both forms of a day agreeing with the stored lines.

#include "bulletin/IcmsStatementPrintout.h"
#include "platform/textprint/PageGrid.h"
#include "printing/IcmsStatementReport.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "statement_fixture.h"
#include "tests/support/GoldenFile.h"

namespace {

using namespace statementfixture;

// Runs the drawn statement from crafted rows to laid-out pages, then looks up each text by the
// name of the report item that printed it. The helper form() lists one day, has the stored lines
// prepared and lays out ppReport2, so a test crafts its day before calling it. The first printout
// fills the table, and a test may change those rows before printing again. The parameterized suite
// at the end reuses form() and holds its figures against the text printout that StatementTest
// captures.
class StatementFormTest : public StatementTest {
protected:
    report::Document form(const QDate& day, double bulletin) {
        showOn(day, day, bulletin);
        // Comes after showOn, which selects the bulletin, and before the layout, which draws what
        // is prepared here.
        bulletin::prepareStatementForm(*window);
        report::Document d = report::layout(window->statementReport->ppReport2);
        // front() needs a page, so a document without pages gets no picture. The name carries the
        // bulletin's id, for example statement_form_9002.png.
        if (d.PageCount() > 0)
            report::renderPage(d.pages.front(), 60)
                .save(testsupport::goldenOutputDir() +
                      QString("/statement_form_%1.png").arg(bulletin));
        return d;
    }
    // The text an item printed on the first page (all its lines).
    static QStringList printed(const report::Document& d, const QString& item) {
        // One entry per text op, in drawing order: a wrapped memo or a field repeated on several
        // rows gives several entries. An item that drew an empty text gives one empty string,
        // while an item that drew nothing gives an empty list.
        QStringList out;
        for (const report::Op& op : d.pages.front().ops)
            if (op.source == item && op.kind == report::OpKind::Text) out << op.text;
        return out;
    }
    double storedLines(double bulletin) {
        return suite.connection()
            .scalar(
                "SELECT COUNT(*) FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                "ID_BOLETIM_ABATE = :B",
                {{"B", bulletin}})
            .toDouble();
    }
};

TEST_F(StatementFormTest, TheRunDayDrawnWhole) {
    craftRunDay();
    const report::Document d = form(kDayRun, 9002);
    ASSERT_EQ(d.PageCount(), 1);
    EXPECT_EQ(d.pages.front().size, QSizeF(355.6, 215.9));
    EXPECT_EQ(printed(d, "ppDBMemo1"), QStringList({"101 a 103 e 105", "-"}));
    EXPECT_EQ(printed(d, "ppDBText1"), QStringList({"09/03", "10/03"}));
    // One entry per stored line, 7001 then 7002; together they make the total below, 5.670,00 +
    // 70,00 = 5.740,00.
    EXPECT_EQ(printed(d, "ppDBText10"), QStringList({"5.670,00", "70,00"}));
    EXPECT_EQ(printed(d, "ppDBText9"), QStringList({"7 %", "7 %"}));
    EXPECT_EQ(printed(d, "ppDBText11"), QStringList({"7001", "7002"}));
    EXPECT_EQ(printed(d, "ppDBTextTotal"), QStringList{"5.740,00"});
    // The bulletin's number and year, not its id 9002.
    EXPECT_EQ(printed(d, "ppVariable208"), QStringList{"002/2025"});
    EXPECT_EQ(printed(d, "ppVariable209"), QStringList{"10/03/2025"});
    EXPECT_EQ(printed(d, "ppVariable10"), QStringList{"10/03/2025"});
    EXPECT_EQ(printed(d, "ppDBTextCGC"), QStringList{"12.345.678/0001-95"});
    EXPECT_EQ(printed(d, "ppDBTextENDERECO"), QStringList{"RODOVIA SP-326 KM 12 S/N"});
    EXPECT_EQ(printed(d, "ppDBTextAno"), QStringList{"2025"});
    testsupport::expectGolden("bulletin/golden/statement_form_invoice_run.txt",
                              report::dumpDocument(d));
}

TEST_F(StatementFormTest, ABulletinWithoutLinesPrintsTheEmptyFrameWithItsNumberAndDate) {
    craftDayWithoutOtherStates();
    const report::Document d = form(kDayNone, 9001);
    ASSERT_EQ(d.PageCount(), 1);
    // Counted after form(), so zero also shows that preparing the form stored nothing for this
    // bulletin.
    EXPECT_EQ(storedLines(9001), 0);
    // No detail row is drawn, hence no entry at all; the total and the company name are drawn
    // without a value, hence one empty string each.
    EXPECT_EQ(printed(d, "ppDBMemo1"), QStringList());
    EXPECT_EQ(printed(d, "ppDBTextTotal"), QStringList{""});
    EXPECT_EQ(printed(d, "ppDBTextRAZAO_SOCIAL"), QStringList{""});
    EXPECT_EQ(printed(d, "ppVariable208"), QStringList{"001/2025"});
    EXPECT_EQ(printed(d, "ppVariable209"), QStringList{"03/03/2025"});
    testsupport::expectGolden("bulletin/golden/statement_form_no_lines.txt",
                              report::dumpDocument(d));
}

TEST_F(StatementFormTest, StoredLinesAreKeptWithTheirCorrectionsAndALongDocumentGrowsItsLine) {
    craftRunDay();
    // Printed only to fill the table; the update below needs the row of invoice 7001 to exist.
    form(kDayRun, 9002);
    ASSERT_EQ(storedLines(9002), 2);
    // Corrected by hand, as the maintenance window does.
    suite.connection().execute(
        "UPDATE KORVA_PEC.REL_DEMONSTRATIVO_ICMS SET DOCUMENTO_ICMS = :D WHERE ID_BOLETIM_ABATE = "
        "9002 AND NUMERO_NFE = 7001",
        {{"D", "GNRE 123456789 E 987654321 E 111222333"}});
    // Were the table filled afresh here, the count would pass 2 or the corrected document would be
    // lost.
    const report::Document d = form(kDayRun, 9002);
    EXPECT_EQ(storedLines(9002), 2);
    const QStringList document = printed(d, "ppDBMemo1");
    // The corrected text must wrap to two lines or more, and the "-" of invoice 7002 adds one
    // entry.
    ASSERT_GE(document.size(), 3);
    EXPECT_TRUE(document.front().startsWith("GNRE")) << document.join('|').toStdString();
    // The next line starts below the grown one.
    double documentBottom = 0, nextTop = 0;
    // Takes the lowest edge of the wrapped lines, leaving out the "-" that belongs to the second
    // row. If 7002 were not drawn, nextTop would stay 0 and the check below would fail.
    for (const report::Op& op : d.pages.front().ops) {
        if (op.source == "ppDBMemo1" && op.text != "-")
            documentBottom = std::max(documentBottom, op.rect.bottom());
        if (op.source == "ppDBText11" && op.text == "7002") nextTop = op.rect.top();
    }
    EXPECT_GE(nextTop + 1e-6, documentBottom);
}

// Both forms print the statement's stored lines: row by row the text grid
// shows the figures the drawn form shows, and the same total.
class StatementFormsAgree : public StatementFormTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatementFormsAgree, RowByRowAndInTotal) {
    struct Day {
        void (StatementTest::*craft)();
        QDate day;
        double bulletin;
    };
    const Day days[] = {{&StatementTest::craftRunDay, kDayRun, 9002},
                        {&StatementTest::craftDayOfTwoSheets, kDayBreak, 9003},
                        {&StatementTest::craftBuffaloDay, kDayBuffalo, 9004}};
    const Day& day = days[GetParam()];
    (this->*day.craft)();
    const report::Document drawn = form(day.day, day.bulletin);
    // With the box cleared the same button prints the text form, for the bulletin form() has just
    // listed.
    window->CheckBox1->SetChecked(false);
    window->B_ImprimeDemonstrativo->Click();

    // Every figure of the text grid's rows, in the order printed.
    QStringList text;
    // Qualified because the fixture's own printed(), a function, hides the captured document.
    const textprint::Document& text_ = StatementTest::printed;
    for (const textprint::Page& page : text_.pages) {
        const textprint::PageGrid grid(page, 215);
        for (int line = 5; line <= 36; ++line)
            for (const QString& t : grid.text(line).split(u' ', Qt::SkipEmptyParts))
                if (t.contains(u',')) text << t;
    }
    // The rate, ppDBText9, is left out because it prints "7 %", without a comma.
    QStringList amounts;
    const QStringList columns = {"ppDBText8", "ppDBText10", "ppDBText13", "ppDBText14",
                                 "ppDBText15"};
    for (const report::Page& page : drawn.pages)
        for (const report::Op& op : page.ops)
            if (op.kind == report::OpKind::Text && columns.contains(op.source)) amounts << op.text;
    // The sets ignore order and repeats, so the count is needed as well: 33 credits of 120,00 are
    // a single element of a set.
    EXPECT_EQ(text.size(), amounts.size());
    EXPECT_EQ(QSet<QString>(text.begin(), text.end()),
              QSet<QString>(amounts.begin(), amounts.end()));
    const textprint::PageGrid last(text_.pages.last(), 215);
    EXPECT_EQ(last.text(37).trimmed(), printed(drawn, "ppDBTextTotal").value(0));
}

// Indexed by the test parameter like the days array above, so both lists and the Values below must
// keep the same order and length.
const char* const kAgreeingDays[] = {"invoice_run", "two_sheets", "buffaloes"};

INSTANTIATE_TEST_SUITE_P(Statement, StatementFormsAgree, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(kAgreeingDays[info.param]); });

}  // namespace
