// The preview window: paging, zoom, the drawn page and "Salvar PDF".

#include "platform/textprint/TextPreview.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace textprint;

namespace {

Document threePages() {
    TextPrinter p;
    p.OnProgresso = nullptr;
    p.TamanhoQteLinhas = 72;
    p.Abrir();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) p.Novapagina();
        p.ImpF(1, 1, QStringLiteral("PÁGINA %1 ").arg(page).repeated(6), normal | negrito);
    }
    return p.document();
}

int ink(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 100) ++n;
    return n;
}

TEST(TextPreview, PagesZoomAndTheDrawnPage) {
    TextPreview preview(threePages());
    preview.show();
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.zoom(), 100);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 3);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.currentPage(), 1);
    bool labelled = false;
    for (QLabel* l : preview.findChildren<QLabel*>())
        labelled = labelled || l->text() == QStringLiteral("Página 1 de 3");
    EXPECT_TRUE(labelled);

    QWidget* page = preview.findChild<QWidget*>(QStringLiteral("PageView"));
    ASSERT_NE(page, nullptr);
    const QSize atHundred = page->size();
    const int inkAtHundred = ink(page->grab().toImage());
    EXPECT_GT(inkAtHundred, 0);
    preview.setZoom(200);
    EXPECT_NEAR(page->width() - 24, 2 * (atHundred.width() - 24), 2);
    EXPECT_GT(ink(page->grab().toImage()), 2 * inkAtHundred);
}

TEST(TextPreview, SalvarPdf) {
    TextPreview preview(threePages());
    QTemporaryDir dir;
    preview.savePdf(dir.filePath("p.pdf"));
    QFile f(dir.filePath("p.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_THROW(preview.savePdf(dir.filePath("no/p.pdf")), Error);
}

}  // namespace
