// The PDF output: pages and texts read back from the written file.

#include "report_fixture.h"
#include "tests/support/PdfReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace report;
using namespace reporttest;

namespace {

// Lays out small reports, writes them as PDF files and reads them back to check page count, text,
// orientation and page numbers. writePdf handles one document, while PdfSink collects several and
// produces its file only through finish. Reports hold plain pointers to their rows, so the rows
// must stay alive until layout has run.
TEST(PdfOutput, WritesEveryPageWithSelectableText) {
    Report r;
    // Paper is set before addFrame, which takes its widths from the page at the moment it is
    // called.
    r.Page.Paper = QSizeF(148, 105);
    addFrame(r, "Listagem Boletins");
    auto rows = numberedRows(30);
    r.Pipeline = rows.get();
    Band* detail = r.AddBand(BandKind::Detail, "Detail", 4.5);
    field(detail, "Nome", "NOME", QRectF(0, 0, 50, 4.5));
    const Document doc = layout(r);
    ASSERT_EQ(doc.PageCount(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    writePdf(doc, path);
    const PdfText pdf = readPdf(path);
    EXPECT_EQ(pdf.pageCount, 3);
    // The last row and the last page number show that the text was written through to the end.
    EXPECT_TRUE(pdf.text.contains("Linha 30")) << pdf.text.left(400).toStdString();
    EXPECT_TRUE(pdf.text.contains("Página: 3 de 3"));
    EXPECT_TRUE(pdf.text.contains("Listagem Boletins"));
}

TEST(PdfOutput, LandscapePagesKeepTheirOrientation) {
    Report r;
    // Turned before addFrame for the same reason: the frame is sized from the printable width.
    r.Page.Landscape = true;
    addFrame(r, "Paisagem");
    const Document doc = layout(r);
    QTemporaryDir dir;
    writePdf(doc, dir.filePath("p.pdf"));
    const PdfText pdf = readPdf(dir.filePath("p.pdf"));
    ASSERT_EQ(pdf.pageCount, 1);
    // Guards the indexing below, as the page count and the list of boxes are separate results of
    // the reader.
    ASSERT_EQ(pdf.mediaBoxes.size(), 1u);
    EXPECT_GT(pdf.mediaBoxes[0].width(), pdf.mediaBoxes[0].height());
}

TEST(PdfOutput, AnUnwritablePathIsReportedInPortuguese) {
    Report r;
    addFrame(r, "X");
    const Document doc = layout(r);
    try {
        writePdf(doc, "/nonexistent-dir/x.pdf");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only the start of the message is fixed; what follows it is left open.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível gravar o arquivo"));
    }
}

// Several laid-out documents into one PDF, as a range of bulletins is
// printed: their pages in order, each with its own paper and its own page
// numbers; a sink not finished leaves no file.
TEST(PdfOutput, ASinkTakesSeveralDocumentsInOrder) {
    Report wide;  // three pages
    wide.Page.Paper = QSizeF(148, 105);
    addFrame(wide, "Primeiro");
    auto rows = numberedRows(30);
    wide.Pipeline = rows.get();
    field(wide.AddBand(BandKind::Detail, "Detail", 4.5), "Nome", "NOME", QRectF(0, 0, 50, 4.5));
    Report tall;  // one page
    addFrame(tall, "Segundo");

    QTemporaryDir dir;
    const QString path = dir.filePath("varios.pdf");
    {
        // The inner scope destroys the sink without finish, which must discard the page already
        // added.
        PdfSink unfinished(path);
        unfinished.add(layout(tall));
    }
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed as well, so a leftover working file under another name would also be
    // noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    PdfSink sink(path);
    // The one-page report goes before and after the three-page one, giving 1 + 3 + 1 = 5 pages.
    // Numbering has to restart with each document, so the fourth page reads "Página: 3 de 3" and
    // the fifth "Página: 1 de 1".
    sink.add(layout(tall));
    sink.add(layout(wide));
    sink.add(layout(tall));
    sink.finish();
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pages.size(), 5u);
    ASSERT_EQ(pdf.mediaBoxes.size(), 5u);
    const struct {
        const char* title;
        const char* number;
        bool wide;
    } expected[] = {{"Segundo", "Página: 1 de 1", false},
                    {"Primeiro", "Página: 1 de 3", true},
                    {"Primeiro", "Página: 2 de 3", true},
                    {"Primeiro", "Página: 3 de 3", true},
                    {"Segundo", "Página: 1 de 1", false}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(pdf.pages[i].contains(expected[i].title));
        EXPECT_TRUE(pdf.pages[i].contains(expected[i].number)) << pdf.pages[i].toStdString();
        // The 148 by 105 paper is wider than high and the default paper is not, so this comparison
        // shows whose page size was used.
        EXPECT_EQ(pdf.mediaBoxes[i].width() > pdf.mediaBoxes[i].height(), expected[i].wide);
    }
}

}  // namespace
