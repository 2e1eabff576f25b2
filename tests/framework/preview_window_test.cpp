// The preview window driven by keys: producing once per showing, paging
// through the page-number box, zoom, and "Salvar PDF".

#include "entrygrid5_fixture.h"
#include "framework/U_Preview.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/PdfReader.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// Fixture that shows the preview of a small report and hands over once the report is produced.
// Tests act through the keys of the page-number box and then look at the viewer.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<QVariantList> rows;
        // At 5 mm a row, 150 rows take 750 mm. Two A4 pages are 594 mm high together and three are
        // 891, which is where the three pages in the tests come from. Changing the number of rows
        // or the band height changes those checks.
        for (int i = 1; i <= 150; ++i) rows.push_back({QString("Linha %1").arg(i)});
        data = std::make_unique<report::TablePipeline>(QStringList{"NOME"}, std::move(rows));
        rep.Title = "Relatório de Teste";
        rep.Pipeline = data.get();
        report::Band* detail = rep.AddBand(report::BandKind::Detail, "Detail", 5);
        report::Item* name = detail->Add(report::ItemKind::DBText, "Nome", QRectF(0, 0, 60, 5));
        name->DataField = "NOME";
        // Runs each time the report is produced, so produced tells whether a showing made it once,
        // twice or not at all.
        rep.BeforePrint = [this](report::Report&) { ++produced; };
        preview.reset(ui::CreateForm<TF_Preview>());
        preview->Open(&rep);
        ASSERT_TRUE(testsupport::activateWindow(preview.get()));
        // Lets the events of the showing run, so the report is already produced when a test
        // begins.
        QApplication::processEvents();
    }
    // Sends the key to the page box whatever has the focus, then runs the pending events so the
    // viewer can be checked at once.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(preview->NumEdit1, Qt::Key(k), m);
        QApplication::processEvents();
    }
    int page() const { return preview->ppViewer1->AbsolutePageNo(); }
    QScrollBar* vbar() const { return preview->ppViewer1->verticalScrollBar(); }

    // The preview works with pointers to the report, and the report with one to the data. Since
    // preview is declared after both, it is destroyed before them.
    report::Report rep;
    std::unique_ptr<report::TablePipeline> data;
    std::unique_ptr<TF_Preview, ui::FormDeleter> preview;
    int produced = 0;
};

// Production belongs to the showing of the window and not to the focus: returning to the page box
// must not repeat it, while hiding and showing the window must.
TEST_F(PreviewWindow, ShowingProducesTheReportOnceIntoThePageBox) {
    EXPECT_TRUE(preview->Executed);
    EXPECT_EQ(produced, 1);
    EXPECT_TRUE(preview->NumEdit1->hasFocus());
    EXPECT_EQ(preview->ppViewer1->PageCount(), 3);  // 150 rows of 5 mm on A4
    EXPECT_EQ(preview->L_Status->text(), "Página 1 de 3");
    EXPECT_EQ(preview->DorvikComboBox1->currentText(), "Largura da Página");
    EXPECT_EQ(preview->Caption(), "Relatório de Teste");

    preview->DorvikComboBox1->setFocus();  // leaving and entering the box again
    preview->NumEdit1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(produced, 1);

    preview->hide();  // a second showing produces again
    preview->Show();
    ASSERT_TRUE(testsupport::activateWindow(preview.get()));
    QApplication::processEvents();
    EXPECT_EQ(produced, 2);
}

TEST_F(PreviewWindow, PagesThroughTheKeysOfThePageBox) {
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(preview->NumEdit1->Value(), 3);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(page(), 1);

    // If the page fitted in the window, the maximum would be 0, top and bottom would be the same,
    // and the scroll checks below would prove nothing.
    ASSERT_GT(vbar()->maximum(), 0) << "page width zoom scrolls";
    key(Qt::Key_End);  // End alone: the bottom of this page
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    key(Qt::Key_PageDown);  // at the bottom: the top of the next page
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(vbar()->value(), 0);
    key(Qt::Key_PageUp);  // at the top: the bottom of the previous page
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    key(Qt::Key_PageUp);  // not at the top: scrolls up by ten steps
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(vbar()->value(), vbar()->maximum() - 10 * vbar()->singleStep());
    key(Qt::Key_Home);
    EXPECT_EQ(vbar()->value(), 0);

    // Selecting first makes the digit replace the number in the box. Typed beside the 1 already
    // there, a 3 would give 13 or 31.
    preview->NumEdit1->selectAll();
    QTest::keyClicks(preview->NumEdit1, "3");
    key(Qt::Key_Return);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(preview->L_Status->text(), "Página 3 de 3");

    preview->NumEdit1->selectAll();
    QTest::keyClicks(preview->NumEdit1, "2");
    preview->DorvikComboBox1->setFocus();  // leaving the box goes to its page too
    QApplication::processEvents();
    EXPECT_EQ(page(), 2);
}

TEST_F(PreviewWindow, ZoomListSetsTheViewerAndGivesTheFocusBack) {
    struct Entry {
        // The position in the zoom list; percent is -1 where the mode alone sets the size and
        // there is no fixed figure to check.
        int index;
        report::Viewer::ZoomMode mode;
        int percent;
    };
    // Page width comes last although it is the first entry of the list: it is also the setting at
    // the start, so checking it after 150 percent shows a real change back.
    const Entry entries[] = {{1, report::Viewer::ZoomMode::WholePage, -1},
                             {2, report::Viewer::ZoomMode::Percent, 100},
                             {3, report::Viewer::ZoomMode::Percent, 10},
                             {8, report::Viewer::ZoomMode::Percent, 150},
                             {0, report::Viewer::ZoomMode::PageWidth, -1}};
    ASSERT_EQ(preview->DorvikComboBox1->count(), 9);
    for (const Entry& e : entries) {
        QTest::keyClick(preview->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(preview->DorvikComboBox1->hasFocus());
        preview->DorvikComboBox1->setCurrentIndex(e.index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        Q_EMIT preview->DorvikComboBox1->activated(e.index);
        QApplication::processEvents();
        EXPECT_EQ(preview->ppViewer1->Zoom(), e.mode) << e.index;
        if (e.percent > 0) {
            EXPECT_EQ(preview->ppViewer1->ZoomPercent(), e.percent);
        }
        // The next round sends Ctrl+Z to the page box again, so the focus has to be back there
        // after each choice.
        EXPECT_TRUE(preview->NumEdit1->hasFocus());
    }
}

TEST_F(PreviewWindow, SavesThePdfUnderTheReportTitle) {
    QTemporaryDir dir;
    QString suggested;
    // Stands in for the question to the user. It receives the suggested name, which is the
    // report's title with ".pdf" added, and answers with a path in a temporary folder that is
    // removed when the test ends.
    preview->AskPdfPath = [&](const QString& s) {
        suggested = s;
        return dir.filePath("saida.pdf");
    };
    preview->B_SalvarPDF->Click();
    EXPECT_EQ(suggested, "Relatório de Teste.pdf");
    const reporttest::PdfText pdf = reporttest::readPdf(dir.filePath("saida.pdf"));
    EXPECT_EQ(pdf.pageCount, 3);
    // The last row lies on the last page, so finding it shows that the file goes on to the end of
    // the report.
    EXPECT_TRUE(pdf.text.contains("Linha 150"));
}

TEST_F(PreviewWindow, EscapeClosesTheWindow) {
    // The key goes to the page box, which has the focus in normal use, and must still close the
    // window from there. The form object outlives the closing, so its visibility can be asked
    // afterwards.
    QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(preview->isVisible());
}

}  // namespace
