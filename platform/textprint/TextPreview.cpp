/*
 * Shows a text document in a preview window or sends it to a printer. showOrPrint() picks the way
 * from the settings: a modal TextPreview, whose TextViewer paints the pages and offers printing
 * and PDF, or the default queue directly. Screen, PDF and graphical printing all start from the
 * same document, and the two page-by-page outputs report to a PageProgress window. Apart from
 * these, showProductionProgress() reports on a document still being generated.
 */
#include "platform/textprint/TextPreview.h"

#include "platform/textprint/CupsQueue.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PagePainter.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace textprint {

namespace {

// Millimetres in one drawing unit: 25.4 / 720 is about 0.0353, so a 210 mm wide sheet is about
// 5953 units.
constexpr double kMmPerUnit = 25.4 / kUnitsPerInch;

// Progress through the pages of an output, in a window of its own.
class PageProgress {
public:
    PageProgress(QWidget* parent, const QString& what, int pages)
        : dialog_(what, QStringLiteral("Cancelar"), 0, pages, parent) {
        dialog_.setCancelButton(nullptr);  // a half-written output helps nobody
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
    }
    // The callback holds a pointer to this object, so it must not be used after the PageProgress
    // is gone; callers keep the object as a local for the whole output.
    std::function<void(int)> callback() {
        return [this](int page) {
            dialog_.setValue(page);
            dialog_.setLabelText(
                QStringLiteral("Página %1 de %2").arg(page).arg(dialog_.maximum()));
        };
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

TextViewer::TextViewer(const Document& document, QWidget* parent)
    : ui::PageViewer(parent), document_(document) {
    setObjectName(QStringLiteral("TextViewer"));
    PagesChanged();
}

QSizeF TextViewer::PageSizeMm(int) const {
    return paperSize(document_.settings) * kMmPerUnit;
}

void TextViewer::PaintPage(QPainter& painter, int index, double pixelsPerMm) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on the painter works in drawing units: at 4 pixels per mm, 720 units (one inch)
    // cover 101.6 pixels.
    painter.scale(pixelsPerMm * kMmPerUnit, pixelsPerMm * kMmPerUnit);
    // paintPage() draws only the texts, so the paper is filled first, in the preview's own colour.
    painter.fillRect(QRectF(QPointF(0, 0), paperSize(document_.settings)),
                     document_.settings.OpcoesPreview.CorPapelPreview);
    paintPage(painter, document_.pages[index], document_.settings);
    painter.restore();
}

void TextViewer::SavePdf(const QString& path) {
    PageProgress progress(this, QStringLiteral("Salvando PDF..."), PageCount());
    writePdf(document_, path, progress.callback());
}

bool TextViewer::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Configuração da Impressora"));
    if (dialog.exec() != QDialog::Accepted) return false;
    // Tested before the printer family, because a PDF output is a file and not a queue that could
    // take raw bytes.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        SavePdf(printer.outputFileName());
    } else if (printerFamily(printer.printerName(), document_.settings) == PrinterFamily::Grafico) {
        PageProgress progress(this, QStringLiteral("Imprimindo..."), PageCount());
        printDrawn(document_, printer, progress.callback());
    } else {
        // This way takes only the queue's name from the dialog; the copies come from the
        // document's settings.
        printToQueue(document_, printer.printerName());
    }
    return true;
}

TextPreview::TextPreview(const Document& document, QObject* owner)
    : ui::PreviewWindow(owner), document_(document) {
    SetCaption(document_.settings.OpcoesPreview.CaptionPreview);
    // The viewer is a child of this window, which deletes it.
    viewer_ = new TextViewer(document_, this);
    SetViewer(viewer_);
    SetInitialZoom(document_.settings.OpcoesPreview.PreviewZoom);
}

void showOrPrint(const Document& document) {
    if (document.settings.OpcoesPreview.Preview) {
        TextPreview preview(document, QApplication::activeWindow());
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.ShowModal();
        return;
    }
    const QString queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty())
        throw Error(QStringLiteral("Não há impressora padrão configurada neste computador."));
    printToQueue(document, queue);
}

void showProductionProgress(int page) {
    // A QPointer turns null if the parent window deletes the dialog, so the next page opens a new
    // one instead of using a dead pointer.
    static QPointer<QProgressDialog> dialog;
    // Without a QApplication, as in a console program, no widget may be created.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Page 0 is the signal that production has ended.
    if (page == 0) {
        delete dialog.data();
        return;
    }
    if (!dialog) {
        // The range 0 to 0 gives a busy bar with no percentage, and the null button text leaves
        // out the cancel button.
        dialog = new QProgressDialog(QString(), QString(), 0, 0, QApplication::activeWindow());
        dialog->setWindowTitle(QStringLiteral("Gerando o documento"));
        dialog->setMinimumDuration(1000);  // short documents show no window
    }
    dialog->setLabelText(QStringLiteral("Gerando a página %1...").arg(page));
    dialog->setValue(0);
    // Lets the dialog repaint while production holds the event loop, but keeps clicks and keys
    // from starting something else in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace textprint
