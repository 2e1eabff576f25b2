// The PDF output: pages and texts read back from the written file.

#include "report_fixture.h"
#include "tests/support/PdfReader.h"

#include <QTemporaryDir>

using namespace report;
using namespace reporttest;

namespace {

TEST(PdfOutput, WritesEveryPageWithSelectableText) {
    Report r;
    r.Page.Paper = QSizeF(148, 105);
    addFrame(r, "Listagem Boletins");
    auto rows = numberedRows(30);
    r.Pipeline = rows.get();
    // 30 rows of 4.5 mm need 135 mm, more than the 105 mm paper height, so the file has to span
    // several pages.
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4.5);
    field(detail, "Nome", "NOME", QRectF(0, 0, 50, 4.5));
    const Document doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    writePdf(doc, path);
    const PdfText pdf = readPdf(path);
    EXPECT_EQ(pdf.pageCount, 3);
    // The last row sits on the last page, so finding it shows that the text of later pages was
    // written too. On failure the start of the extracted text is printed.
    EXPECT_TRUE(pdf.text.contains("Linha 30")) << pdf.text.left(400).toStdString();
    EXPECT_TRUE(pdf.text.contains("Página: 3 de 3"));
    EXPECT_TRUE(pdf.text.contains("Listagem Boletins"));
}

TEST(PdfOutput, LandscapePagesKeepTheirOrientation) {
    Report r;
    // Set before addFrame, which takes the printable width from the page setup to size its bands.
    r.Page.Landscape = true;
    addFrame(r, "Paisagem");
    const Document doc = layout(r);
    QTemporaryDir dir;
    writePdf(doc, dir.filePath("p.pdf"));
    const PdfText pdf = readPdf(dir.filePath("p.pdf"));
    ASSERT_EQ(pdf.pageCount, 1);
    ASSERT_EQ(pdf.mediaBoxes.size(), 1u);
    EXPECT_GT(pdf.mediaBoxes[0].width(), pdf.mediaBoxes[0].height());
}

TEST(PdfOutput, AnUnwritablePathIsReportedInPortuguese) {
    Report r;
    addFrame(r, "X");
    const Document doc = layout(r);
    try {
        // The parent folder is absent, so the file cannot be opened. FAIL returns from the test if
        // nothing is thrown, and an exception of another type passes the handler and fails the
        // test as well.
        writePdf(doc, "/nonexistent-dir/x.pdf");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only the beginning is compared, which leaves the path and the reason after it free to
        // vary.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível gravar o arquivo"));
    }
}

}  // namespace
