// Layout rules asserted on the page model: where bands land, what the band
// events can change, groups, and the page numbers.

#include "report_fixture.h"

#include <climits>

using namespace report;
using namespace reporttest;

namespace {

// Matches the whole text of an operation, so "pág 1/2" does not count inside a longer string; each
// comparison adds 0 or 1.
int countText(const Page& page, const QString& text) {
    int n = 0;
    for (const Op& op : page.ops) n += op.kind == OpKind::Text && op.text == text;
    return n;
}

// Keeps the order of the page's operations, which is what lets the tests assert print order as
// well as content.
std::vector<QString> texts(const Page& page) {
    std::vector<QString> out;
    for (const Op& op : page.ops)
        if (op.kind == OpKind::Text) out.push_back(op.text);
    return out;
}

// The same report is laid out twice with only the flag changed, so layout must leave it reusable.
// With no rows, the frame bands alone decide nothing: the flag makes it 0 pages or 1.
TEST(LayoutRules, NoPagesWhenEmptyAndNotPrintedIfEmpty) {
    Report r;
    addFrame(r, "X");
    auto rows = numberedRows(0);
    r.Pipeline = rows.get();
    r.PrintIfEmpty = false;
    EXPECT_EQ(layout(r).PageCount(), 0);
    r.PrintIfEmpty = true;
    EXPECT_EQ(layout(r).PageCount(), 1);
}

TEST(LayoutRules, BandEventsHideBandsAndSetVariablesPerRow) {
    Report r;
    auto rows = numberedRows(4);
    r.Pipeline = rows.get();
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 5);
    Item* twice = detail->Add(ItemKind::Variable, "Dobro", QRectF(0, 0, 20, 5));
    // Runs before the band is placed, while the pipeline stands on the row being printed, so both
    // the visibility and the value set here apply to that row. Row 4 gives 8. The lambda holds
    // references to locals, which must outlive the layout call.
    detail->BeforePrint = [&](Band& band) {
        const double n = rows->Value("NUMERO").toDouble();
        band.Visible = n != 3;  // row 3 is left out
        twice->Value = n * 2;
    };
    int after = 0;
    detail->AfterPrint = [&](Band&) { ++after; };
    const Document doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<QString>{"2", "4", "8"}));
    // Four rows are read but AfterPrint counts 3: a band hidden by BeforePrint does not fire it.
    EXPECT_EQ(after, 3);
    // Rows 1 and 2 are neighbours, so their tops differ by exactly the 5 mm band height.
    EXPECT_DOUBLE_EQ(doc.pages[0].ops[1].rect.top() - doc.pages[0].ops[0].rect.top(), 5.0);
}

// The break comes where UF changes between neighbouring rows, SP to MG, so the rows are given
// already sorted by it. The footer closes a group before the next header prints, and the last
// group gets its footer when the data ends.
TEST(LayoutRules, GroupHeadersAndFootersFollowTheBreakField) {
    TablePipeline rows({"UF", "NOME"}, {{QString("SP"), QString("a")},
                                        {QString("SP"), QString("b")},
                                        {QString("MG"), QString("c")}});
    Report r;
    r.Pipeline = &rows;
    Band* head = r.AddBand(BandKind::GroupHeader, "GH", 5);
    field(head, "Uf", "UF", QRectF(0, 0, 20, 5));
    Band* foot = r.AddBand(BandKind::GroupFooter, "GF", 5);
    label(foot, "Fim", "fim", QRectF(0, 0, 20, 5));
    r.Groups.push_back({"PorUF", "UF", head, foot, false});
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 5);
    field(detail, "Nome", "NOME", QRectF(10, 0, 20, 5));
    const Document doc = layout(r);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<QString>{"SP", "a", "b", "fim", "MG", "c", "fim"}));
}

TEST(LayoutRules, ABandThatKeepsTogetherMovesWholeToTheNextPage) {
    Report r;
    r.Page.Paper = QSizeF(100, 60);
    r.Page.Margins = QMarginsF(5, 5, 5, 5);
    // The printable height is 60 - 5 - 5 = 50 mm and the title takes 30, leaving 20. The detail's
    // designed 5 mm would fit there; only the stretched height of the six-line memo forces the
    // move.
    Band* filler = r.AddBand(BandKind::Title, "Filler", 30);
    label(filler, "F", "enchimento", QRectF(0, 0, 50, 5));
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 5);
    Item* memo = detail->Add(ItemKind::Memo, "M", QRectF(0, 0, 80, 5));
    memo->Text = "um\ndois\ntres\nquatro\ncinco\nseis";
    memo->Stretch = true;
    detail->KeepTogether = true;
    Document doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<QString>{"enchimento"}));
    // A memo yields one text operation per line, so 6 texts mean the whole memo is here and the
    // title is not repeated.
    EXPECT_EQ(texts(doc.pages[1]).size(), 6u);

    detail->KeepTogether = false;  // now it breaks between its lines
    doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 2);
    // More than one text means at least one memo line stands beside the title. The sum of 7 on the
    // next line, 1 title and 6 lines, shows that none is lost or doubled at the break.
    EXPECT_GT(texts(doc.pages[0]).size(), 1u);
    EXPECT_EQ(texts(doc.pages[0]).size() + texts(doc.pages[1]).size(), 7u);
}

TEST(LayoutRules, PageNumbersBelongToThePageABandLandsOn) {
    Report r;
    r.Page.Paper = QSizeF(100, 40);
    r.Page.Margins = QMarginsF(5, 5, 5, 5);
    auto rows = numberedRows(7);
    r.Pipeline = rows.get();
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 6);
    Item* page = detail->Add(ItemKind::SystemValue, "P", QRectF(0, 0, 60, 6));
    page->System = SystemKind::PageNofM;
    // %1 takes the page number and %2 the page count. Page 1 has to show a total of 2, which is
    // known only once all rows have been placed.
    page->Text = "pág %1/%2";
    const Document doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 2);  // 5 rows of 6 mm fit in 30 mm
    EXPECT_EQ(countText(doc.pages[0], "pág 1/2"), 5);
    EXPECT_EQ(countText(doc.pages[1], "pág 2/2"), 2);
}

// The empty subreport occupies 0 to 4 mm and the label starts at 5. Without rows the space must
// not collapse, or the label would move up from its designed place.
TEST(LayoutRules, ASubreportWithoutRowsKeepsItsDesignedHeight) {
    TablePipeline none({"X"}, {});
    Report r;
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 10);
    Item* sub = detail->Add(ItemKind::Subreport, "S", QRectF(0, 0, 50, 4));
    sub->Sub = std::make_unique<Report>();
    sub->Sub->Pipeline = &none;
    field(sub->Sub->AddBand(BandKind::Detail, "L", 3), "X", "X", QRectF(0, 0, 10, 3));
    label(detail, "Below", "abaixo", QRectF(0, 5, 20, 4));
    const Document doc = layout(r);
    ASSERT_EQ(texts(doc.pages[0]), (std::vector<QString>{"abaixo"}));
    EXPECT_DOUBLE_EQ(doc.pages[0].ops[0].rect.top(), r.Page.Margins.top() + 5);
}

// Two sections stacked in one band, each a stretching box around its lines:
// the upper one's extra rows move the lower section down and stretch the
// upper box only, so no box runs into the other section.
TEST(LayoutRules, AStretchingBoxGrowsWithItsOwnSectionOnly) {
    std::vector<QVariantList> rows;
    for (int i = 0; i < 5; ++i) rows.push_back({QString::number(i)});
    TablePipeline many({"X"}, rows), none({"X"}, {});
    Report r;
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 40);
    const auto section = [&](const QString& name, double top, DataPipeline* data) {
        // Offsets are relative to the section's top: box 0 to 18, subreport 1 to 7, sums label
        // from 12. The label lies below the subreport and so shows how far the growth pushes it.
        Item* box = detail->Add(ItemKind::Shape, name + "Box", QRectF(0, top, 60, 18));
        box->StretchWithBand = true;
        Item* sub = detail->Add(ItemKind::Subreport, name + "Lines", QRectF(0, top + 1, 60, 6));
        sub->Sub = std::make_unique<Report>();
        sub->Sub->Pipeline = data;
        field(sub->Sub->AddBand(BandKind::Detail, "L", 3), name + "X", "X", QRectF(0, 0, 10, 3));
        label(detail, name + "Somas", "SOMAS", QRectF(0, top + 12, 20, 4));
    };
    // The upper box should end at 18 + 9 = 27 and the lower one start at 20 + 9 = 29, which keeps
    // the 2 mm gap between them.
    section("Upper", 0, &many);  // 5 rows of 3 mm where 6 mm were kept: 9 mm more
    section("Lower", 20, &none);
    const Document doc = layout(r);
    // Finds an operation by the name of the item that made it. A missing item gives an empty
    // rectangle, whose height of 0 fails the height checks below.
    const auto rectOf = [&](const QString& source) {
        for (const Op& op : doc.pages[0].ops)
            if (op.source == source) return op.rect;
        return QRectF();
    };
    const double top = r.Page.Margins.top();
    EXPECT_DOUBLE_EQ(rectOf("UpperBox").height(), 18 + 9);
    EXPECT_DOUBLE_EQ(rectOf("UpperSomas").top(), top + 12 + 9);
    EXPECT_DOUBLE_EQ(rectOf("LowerBox").top(), top + 20 + 9);
    EXPECT_DOUBLE_EQ(rectOf("LowerBox").height(), 18);
    EXPECT_LE(rectOf("UpperBox").bottom(), rectOf("LowerBox").top());
}

// A section of lines that outgrows the page: its heading comes again on
// the next page above the lines that go on, the column rule reaches up into
// it, every line prints once and no text is cut by the page. The lines are
// taller than their rows, as the forms' 7 pt lines in 2.6 mm rows are.
TEST(LayoutRules, ASectionContinuedOnANewPageRepeatsItsHeading) {
    std::vector<QVariantList> rows;
    // 30 rows of 3 mm need 90 mm, while a page offers 80 - 5 - 5 = 70, so a break is certain
    // wherever the section starts.
    for (int i = 0; i < 30; ++i) rows.push_back({QStringLiteral("linha %1").arg(i)});
    TablePipeline data({"X"}, rows);
    Report r;
    r.Page.Paper = QSizeF(100, 80);
    r.Page.Margins = QMarginsF(5, 5, 5, 5);
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 30);
    label(detail, "Above", "antes", QRectF(0, 0, 40, 4));
    label(detail, "Heading", "Título", QRectF(0, 6, 40, 4));
    Item* rule = detail->Add(ItemKind::Shape, "Rule", QRectF(45, 5, 0, 20));
    rule->Shape = ShapeKind::VerticalLine;
    rule->StretchWithBand = true;
    Item* sub = detail->Add(ItemKind::Subreport, "Lines", QRectF(0, 11, 80, 9));
    // The strip from 5 down to the subreport's top at 11 is what repeats on a new page. "Heading"
    // at 6 falls inside it; "Above", which ends at 4, does not.
    sub->HeadingTop = 5;
    sub->Sub = std::make_unique<Report>();
    sub->Sub->Pipeline = &data;
    // The text is 3.5 mm tall in a 3 mm row, so it hangs 0.5 mm below its band. A break decided
    // from the row height alone could let the last line pass the page's limit.
    field(sub->Sub->AddBand(BandKind::Detail, "L", 3), "X", "X", QRectF(0, 0, 40, 3.5));
    label(detail, "Somas", "SOMAS", QRectF(0, 21, 20, 4));
    const Document doc = layout(r);

    ASSERT_GE(doc.PageCount(), 2);
    QStringList printed;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page& page = doc.pages[p];
        const std::vector<QString> t = texts(page);
        if (p > 0) {
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t.front(), "Título") << "page " << p + 1;
        }
        // 1e9 means not found on this page; it lies beyond any real position, so std::min still
        // picks the topmost line.
        double firstLine = 1e9, headingTop = 1e9;
        for (const Op& op : page.ops) {
            if (op.kind != OpKind::Text) continue;
            // The limit is the 80 mm paper less the 5 mm bottom margin; the small tolerance
            // absorbs floating-point rounding.
            EXPECT_LE(op.rect.bottom(), 75 + 1e-6) << op.text.toStdString();
            if (op.source == "X") {
                printed << op.text;
                firstLine = std::min(firstLine, op.rect.top());
            }
            if (op.source == "Heading") headingTop = op.rect.top();
        }
        // A heading never stands without a line under it.
        if (headingTop < 1e9) EXPECT_LT(firstLine, 1e9) << "page " << p + 1;
        // On a continued page the rule starts at the top margin, 5 mm, level with the repeated
        // strip and not with the first line.
        if (p > 0)
            for (const Op& op : page.ops)
                if (op.source == "Rule") EXPECT_DOUBLE_EQ(op.rect.top(), 5);
    }
    QStringList expected;
    for (int i = 0; i < 30; ++i) expected << QStringLiteral("linha %1").arg(i);
    // The lists are compared in order, so a line lost, doubled or swapped at a page break fails
    // here.
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(countText(doc.pages.back(), "SOMAS"), 1);
    EXPECT_EQ(countText(doc.pages.front(), "antes"), 1);
}

TEST(LayoutRules, PaintingLeavesThePageModelAlone) {
    Report r;
    addFrame(r, "Dois desenhos");
    const Document doc = layout(r);
    // The dump is taken before the first painting, so a change made by either rendering shows up.
    // Equal images also show that the first painting leaves nothing behind that alters the second.
    const QString before = dumpDocument(doc);
    const QImage first = renderPage(doc.pages[0], 72);
    const QImage second = renderPage(doc.pages[0], 72);
    EXPECT_EQ(dumpDocument(doc), before);
    EXPECT_EQ(first, second);
}

// A painted text stays inside its box, but for the half millimetre below it
// that descenders may take: one wider than its box is cut at its right edge,
// one taller at that line; one that fits paints whole (and needs no clip,
// so gets none in a PDF).
TEST(LayoutRules, PaintedTextStaysInsideItsBox) {
    struct Ink {
        int left = INT_MAX, right = -1, bottom = -1;
    };
    auto inkOf = [](const QImage& image) {
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    };
    const double dpi = 254;  // ten pixels a millimetre
    const struct {
        const char* text;
        double height;  // of the box, mm
        double pointSize;
        bool cutRight, cutBelow;
    } cases[] = {
        {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 8, 12, true, false},
        {"Mgjpq", 2, 24, false, true},
        {"Mgjpq", 8, 12, false, false},
    };
    for (const auto& c : cases) {
        Page page;
        page.size = QSizeF(100, 30);
        Op op;
        op.rect = QRectF(20, 5, 30, c.height);
        op.text = QString::fromLatin1(c.text);
        op.font.pointSize = c.pointSize;
        page.ops.push_back(op);
        const Ink ink = inkOf(renderPage(page, dpi));
        const int boxBottom = int((5 + c.height + 0.5) * 10);
        EXPECT_GE(ink.left, 200) << c.text;
        EXPECT_LE(ink.right, 500) << c.text;
        EXPECT_LE(ink.bottom, boxBottom) << c.text;
        if (c.cutRight) EXPECT_GE(ink.right, 490) << c.text << ": filled to the edge";
        if (c.cutBelow) EXPECT_GE(ink.bottom, boxBottom - 2) << c.text << ": cut at the line";
        if (!c.cutRight && !c.cutBelow) {
            EXPECT_LT(ink.right, 400) << c.text;
            EXPECT_LT(ink.bottom, boxBottom - 10) << c.text;
        }
    }
}

}  // namespace
