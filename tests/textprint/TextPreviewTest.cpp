// The preview of a text document: the preview window of the drawn reports
// (paging, zoom, keys), the drawn page and "Salvar PDF".

#include "platform/textprint/TextPreview.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace textprint;

namespace {

// The pages come from document() while the printer is still open, so no Fechar is needed. Each
// page carries one bold line with its own number repeated six times, which gives the ink counts
// something to find.
Document threePages() {
    TextPrinter p;
    p.OnProgresso = nullptr;
    p.TamanhoQteLinhas = 72;
    p.Abrir();
    for (int page = 1; page <= 3; ++page) {
        // Abrir already provides page 1, so breaks come only before pages 2 and 3; an
        // unconditional one would make four pages.
        if (page > 1) p.Novapagina();
        p.ImpF(1, 1, QStringLiteral("PÁGINA %1 ").arg(page).repeated(6), normal | negrito);
    }
    return p.document();
}

// Samples every second pixel both ways, about a quarter of the image, so its counts serve for
// comparison only.
int ink(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 100) ++n;
    return n;
}

TEST(TextPreview, TheReportPreviewsWindowOverTheTextPages) {
    TextPreview preview(threePages());
    preview.resize(1000, 760);
    preview.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), "Visualização da Impressão");
    for (ui::SpeedButton* b : {preview.B_Sair, preview.B_Imprime, preview.B_SalvarPDF})
        EXPECT_TRUE(b->isVisible());
    TextViewer* viewer = preview.viewer();
    EXPECT_EQ(viewer->PageCount(), 3);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    // The settings' zoom, 100%, chosen in the zoom list.
    EXPECT_EQ(preview.DorvikComboBox1->currentText(), "100%");
    EXPECT_EQ(viewer->Zoom(), ui::PageViewer::ZoomMode::Percent);
    EXPECT_TRUE(preview.NumEdit1->hasFocus());
    EXPECT_EQ(preview.L_Status->text(), "Página 1 de 3");
    QTest::keyClick(preview.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    EXPECT_EQ(preview.L_Status->text(), "Página 3 de 3");
    QTest::keyClick(preview.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(preview.NumEdit1->Value(), 1);

    // Taken before the zoom changes: at 150% the same viewport shows larger letters, so the count
    // must rise.
    const int inkAtHundred = ink(viewer->viewport()->grab().toImage());
    EXPECT_GT(inkAtHundred, 0);
    viewer->SetZoomPercent(150);
    EXPECT_GT(ink(viewer->viewport()->grab().toImage()), inkAtHundred);
    QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

TEST(TextPreview, SalvarPdf) {
    TextPreview preview(threePages());
    QTemporaryDir dir;
    QString asked;
    // Answers in place of a file dialog. The path it returns has no extension, yet the test reads
    // p.pdf, so saving must add it.
    preview.AskPdfPath = [&](const QString& suggested) {
        asked = suggested;
        return dir.filePath("p");
    };
    preview.B_SalvarPDF->Click();
    EXPECT_EQ(asked, "Visualização da Impressão.pdf");
    QFile f(dir.filePath("p.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // The folder "no" was never created, so the file cannot be opened and the failure must reach
    // the caller.
    EXPECT_THROW(preview.viewer()->SavePdf(dir.filePath("no/p.pdf")), Error);
}

}  // namespace
