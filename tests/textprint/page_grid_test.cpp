// The page grid of the text printer: where texts land (right alignment by
// pitch included), what is skipped, overlaps, and the grid dump.

#include "platform/textprint/PageGrid.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace textprint;

namespace {

TextPrinter* bulletinPrinter() {
    auto* p = new TextPrinter;
    p->TamanhoQteLinhas = 72;
    p->TamanhoQteColunas = 80;
    p->FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    p->OnFechar = nullptr;
    p->Abrir();
    return p;
}

TextPrinter* statementPrinter() {
    auto* p = new TextPrinter;
    p->TamanhoQteLinhas = 50;
    p->TamanhoQteColunas = 215;
    p->FonteTamanhoPadrao = TamanhoFonte::S17cpp;
    p->Orientacao = TOrientacao::poLandscape;
    p->OnFechar = nullptr;
    p->Abrir();
    return p;
}

QString lineOf(const TextPrinter& p, int page, int line) {
    const Document d = p.document();
    return PageGrid(d.pages.at(page - 1), d.settings.TamanhoQteColunas).text(line);
}

struct RightAlignCase {
    const char* name;
    TamanhoFonte base;
    TFonte fonte;
    int length;
    int coluna;
    int expectedStart;
};

class RightAlignment : public ::testing::TestWithParam<RightAlignCase> {};

TEST_P(RightAlignment, StartColumn) {
    const RightAlignCase& c = GetParam();
    EXPECT_EQ(rightAlignedStart(c.coluna, c.length, c.fonte, c.base), c.expectedStart);
}

INSTANTIATE_TEST_SUITE_P(
    ImpD, RightAlignment,
    ::testing::Values(
        // Bulletin grid, normal pitch: the last character stands left of the column.
        RightAlignCase{"normal_1", TamanhoFonte::S10cpp, normal, 1, 40, 39},
        RightAlignCase{"normal_2", TamanhoFonte::S10cpp, normal, 2, 40, 38},
        RightAlignCase{"normal_12", TamanhoFonte::S10cpp, normal, 12, 40, 28},
        // Statement grid, comp17: n = L - 1 from 2 to 174 characters, L - 2 after.
        RightAlignCase{"comp17_1", TamanhoFonte::S17cpp, comp17, 1, 91, 90},
        RightAlignCase{"comp17_2", TamanhoFonte::S17cpp, comp17, 2, 91, 90},
        RightAlignCase{"comp17_8", TamanhoFonte::S17cpp, comp17, 8, 91, 84},
        RightAlignCase{"comp17_174", TamanhoFonte::S17cpp, comp17, 174, 200, 27},
        RightAlignCase{"comp17_175", TamanhoFonte::S17cpp, comp17, 175, 200, 27},
        // A write without a pitch takes the base pitch: k = 1.
        RightAlignCase{"default_on_17", TamanhoFonte::S17cpp, TFonte(), 5, 50, 45},
        RightAlignCase{"normal_on_17", TamanhoFonte::S17cpp, normal, 5, 100, 92},
        RightAlignCase{"comp12_on_10", TamanhoFonte::S10cpp, comp12, 6, 40, 35},
        // One character at half a cell rounds half to even: 0.5 -> 0.
        RightAlignCase{"comp20_1_half_even", TamanhoFonte::S10cpp, comp20, 1, 40, 40},
        RightAlignCase{"comp20_2", TamanhoFonte::S10cpp, comp20, 2, 40, 39},
        // Longer than the column number: column 1.
        RightAlignCase{"too_long", TamanhoFonte::S10cpp, normal, 12, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageGrid, ImpAndImpDPlaceAsTheFormNeeds) {
    std::unique_ptr<TextPrinter> bulletin(bulletinPrinter());
    bulletin->ImpD(1, 40, "12", normal);
    bulletin->Imp(2, 40, "12");
    EXPECT_EQ(lineOf(*bulletin, 1, 1), QString(37, ' ') + "12");
    EXPECT_EQ(lineOf(*bulletin, 1, 2), QString(39, ' ') + "12");

    std::unique_ptr<TextPrinter> statement(statementPrinter());
    statement->ImpD(1, 91, "1.234,56", comp17);
    statement->ImpD(2, 91, "7", comp17);
    EXPECT_EQ(lineOf(*statement, 1, 1), QString(83, ' ') + "1.234,56");
    EXPECT_EQ(lineOf(*statement, 1, 2), QString(89, ' ') + "7");
}

TEST(PageGrid, WritesOffTheGridAreSkippedAndTheRestPrints) {
    std::unique_ptr<TextPrinter> p(bulletinPrinter());
    p->Imp(1, 81, "X");    // past the 80 columns
    p->Imp(1, 0, "X");     // left of column 1
    p->Imp(0, 1, "X");     // line 0
    p->Imp(1000, 1, "X");  // past line 999
    p->ImpD(1, 81, "9", normal);
    p->Imp(1, 80, "AB");     // starts on the grid: what runs past is cut
    p->Imp(999, 1, "last");  // the printer accepts lines up to 999
    p->Imp(3, 1, "");        // an empty text writes nothing
    const Document d = p->document();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(d.pages[0].writes.size(), 2);
    EXPECT_EQ(lineOf(*p, 1, 1), QString(79, ' ') + "A");
    EXPECT_EQ(lineOf(*p, 1, 999), "last");
}

TEST(PageGrid, LaterWritesWinPerCellInAnyOrder) {
    std::unique_ptr<TextPrinter> p(bulletinPrinter());
    p->Imp(5, 10, "ABCDEF");
    p->Imp(2, 1, "second line first");
    p->ImpF(5, 12, "xy", comp17 | negrito);
    p->Imp(5, 1, "0");
    EXPECT_EQ(lineOf(*p, 1, 5), "0        ABxyEF");
    const Document d = p->document();
    const QList<Segment> segments = PageGrid(d.pages[0], 80).segments(5);
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[1].coluna, 10);
    EXPECT_EQ(segments[1].texto, "AB");
    EXPECT_EQ(segments[2].texto, "xy");
    EXPECT_EQ(segments[2].fonte, comp17 | negrito);
    EXPECT_EQ(segments[3].texto, "EF");
    EXPECT_EQ(segments[3].fonte, TFonte(normal));
}

TEST(PageGrid, WritesNeedAnOpenDocument) {
    TextPrinter p;
    p.OnFechar = nullptr;
    EXPECT_THROW(p.Imp(1, 1, "x"), Error);
    p.Abrir();
    p.Imp(1, 1, "x");
    p.Fechar();
    EXPECT_THROW(p.Novapagina(), Error);
}

TEST(PageGrid, FecharHandsOverTheWholeDocumentWithoutAFinalBlankPage) {
    std::unique_ptr<TextPrinter> p(bulletinPrinter());
    int pages = -1;
    p->OnFechar = [&](const Document& d) { pages = int(d.pages.size()); };
    p->Imp(1, 1, "um");
    p->Novapagina();
    p->Novapagina();  // a page left blank between two others stays
    p->Imp(1, 1, "tres");
    p->Novapagina();  // the last page opened and never written is dropped
    p->Fechar();
    EXPECT_EQ(pages, 3);
}

// A small two-page document in both pitches, against its expected dump.
TEST(PageGrid, DumpOfATwoPageDocument) {
    std::unique_ptr<TextPrinter> p(bulletinPrinter());
    p->TamanhoQteLinhas = 6;
    p->TamanhoQteColunas = 40;
    p->Imp(1, 1, "BOLETIM DE ABATE");
    p->ImpD(1, 40, "001/2024", normal);
    p->ImpF(3, 3, "Espécie: BOVINOS", normal | negrito);
    p->ImpD(3, 40, "1.234,50", normal);
    p->ImpF(4, 5, "texto comprimido", comp17);
    p->Imp(5, 38, "fim de linha cortado");
    p->Novapagina();
    p->Imp(2, 10, "página 2");
    p->Imp(8, 1, "além da página");
    const QString dump = gridDump(p->document());

    QFile expected(QStringLiteral(KORVA_TEXTPRINT_EXPECTED "/two_pages.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
}

}  // namespace
