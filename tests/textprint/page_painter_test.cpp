// Drawn pages: where the grid lands on the paper, shrinking to fit, PDF.

#include "platform/textprint/PagePainter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace textprint;

namespace {

// The page drawn on white paper at 72 dots per inch.
QImage drawn(const Page& page, const TextPrinterSettings& s) {
    const QSizeF paper = paperSize(s) / 10;
    QImage image(paper.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    paintPage(painter, page, s);
    return image;
}

// Dark pixels inside a rectangle (in image pixels).
int inkIn(const QImage& image, const QRect& r) {
    int ink = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

TEST(PagePainter, CornersOfTheGridFitThePaperWhenShrunk) {
    TextPrinter p;
    p.TamanhoQteLinhas = 72;  // 12 inches: taller than A4 inside its margins
    p.TamanhoQteColunas = 80;
    p.Abrir();
    p.Imp(1, 1, "M");
    p.Imp(72, 80, "M");
    const Document d = p.document();
    const QImage image = drawn(d.pages[0], d.settings);
    // Margins of 10 mm are 28 pixels at 72 dpi.
    EXPECT_GT(inkIn(image, QRect(28, 28, 10, 12)), 0);            // first cell
    EXPECT_EQ(inkIn(image, QRect(0, 0, 27, image.height())), 0);  // left margin clear
    EXPECT_GT(inkIn(image, QRect(28, image.height() - 48, image.width() - 56, 20)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, image.height() - 27, image.width(), 27)), 0);

    TextPrinterSettings natural = d.settings;
    natural.ReduzParaCaber = false;  // line 72 falls past the paper's bottom
    EXPECT_EQ(inkIn(drawn(d.pages[0], natural), QRect(0, 0, image.width(), image.height())),
              inkIn(drawn(d.pages[0], natural), QRect(0, 0, image.width(), 60)));
}

TEST(PagePainter, CompressedRunsAreNarrower) {
    TextPrinter p;
    p.TamanhoQteLinhas = 20;
    p.Abrir();
    p.Imp(1, 1, "MMMMMMMMMM");
    p.ImpF(2, 1, "MMMMMMMMMM", comp17);
    const Document d = p.document();
    const QImage image = drawn(d.pages[0], d.settings);
    // Ten normal characters fill an inch (72 px), compressed ones about 42.
    EXPECT_GT(inkIn(image, QRect(28 + 60, 28, 12, 12)), 0);
    EXPECT_EQ(inkIn(image, QRect(28 + 46, 28 + 12, 30, 12)), 0);
    EXPECT_GT(inkIn(image, QRect(28, 28 + 12, 40, 12)), 0);
}

TEST(PagePainter, PdfHasOnePagePerPageAndRefusesAnUnwritableFile) {
    TextPrinter p;
    p.Abrir();
    p.Imp(1, 1, "um");
    p.Novapagina();
    p.Imp(1, 1, "dois");
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    writePdf(p.document(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);

    try {
        writePdf(p.document(), dir.filePath("missing/doc.pdf"));
        FAIL() << "no error for a folder that does not exist";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().startsWith("Não foi possível gravar o arquivo")) << e.what();
    }
}

}  // namespace
