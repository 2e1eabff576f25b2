#include "platform/textprint/TextPreview.h"

#include "platform/textprint/CupsQueue.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PagePainter.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace textprint {

// One page on its paper at the preview's zoom.
class PageView : public QWidget {
public:
    PageView(const Document& d, QWidget* parent) : QWidget(parent), doc_(d) {
        setObjectName(QStringLiteral("PageView"));
    }

    void set(int page, int zoom) {
        page_ = page;
        const QSizeF paper = paperSize(doc_.settings);
        scale_ = logicalDpiX() / kUnitsPerInch * zoom / 100.0;
        setFixedSize((paper * scale_).toSize() + QSize(2 * kBorder, 2 * kBorder));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(kBorder, kBorder);
        p.scale(scale_, scale_);
        p.fillRect(QRectF(QPointF(0, 0), paperSize(doc_.settings)),
                   doc_.settings.OpcoesPreview.CorPapelPreview);
        if (page_ >= 1 && page_ <= doc_.pages.size())
            paintPage(p, doc_.pages[page_ - 1], doc_.settings);
    }

private:
    static constexpr int kBorder = 12;
    const Document& doc_;
    int page_ = 1;
    double scale_ = 1;
};

namespace {

// Progress through the pages of an output, in a window of its own.
class PageProgress {
public:
    PageProgress(QWidget* parent, const QString& what, int pages)
        : dialog_(what, QStringLiteral("Cancelar"), 0, pages, parent) {
        dialog_.setCancelButton(nullptr);  // a half-written output helps nobody
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
    }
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

TextPreview::TextPreview(const Document& document, QWidget* parent)
    : QDialog(parent), document_(document), zoom_(document.settings.OpcoesPreview.PreviewZoom) {
    setWindowTitle(document.settings.OpcoesPreview.CaptionPreview);
    resize(1000, 760);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);

    auto addButton = [&](const QString& text, const QString& tip, auto handler) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("|<"), QStringLiteral("Primeira página"), [this] { showPage(1); });
    addButton(QStringLiteral("<"), QStringLiteral("Página anterior"),
              [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    addButton(QStringLiteral(">"), QStringLiteral("Próxima página"),
              [this] { showPage(page_ + 1); });
    addButton(QStringLiteral(">|"), QStringLiteral("Última página"),
              [this] { showPage(pageCount()); });
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    zoomBox_ = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toInt()); });
    bar->addWidget(zoomBox_);
    bar->addSpacing(16);
    addButton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir o documento"),
              [this] { imprimirClick(); });
    addButton(QStringLiteral("Salvar PDF"), QStringLiteral("Salvar o documento em PDF"),
              [this] { salvarPdfClick(); });
    bar->addStretch();
    addButton(QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"),
              [this] { accept(); });

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    view_ = new PageView(document_, scroll_);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_);
    setZoom(zoom_);
}

void TextPreview::showPage(int page) {
    page_ = std::clamp(page, 1, std::max(1, pageCount()));
    refresh();
}

void TextPreview::setZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 400);
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0) zoomBox_->setCurrentIndex(index);
    refresh();
}

void TextPreview::refresh() {
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    view_->set(page_, zoom_);
}

void TextPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageDown:
            showPage(page_ + 1);
            return;
        case Qt::Key_PageUp:
            showPage(page_ - 1);
            return;
        case Qt::Key_Home:
            showPage(1);
            return;
        case Qt::Key_End:
            showPage(pageCount());
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TextPreview::savePdf(const QString& path) {
    PageProgress progress(this, QStringLiteral("Salvando PDF..."), pageCount());
    writePdf(document_, path, progress.callback());
}

void TextPreview::salvarPdfClick() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), {},
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    try {
        savePdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf");
    } catch (const Error& e) {
        QMessageBox::warning(this, QStringLiteral("Salvar PDF"), e.text());
    }
}

void TextPreview::imprimirClick() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Configuração da Impressora"));
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            savePdf(printer.outputFileName());
        } else if (printerFamily(printer.printerName(), document_.settings) ==
                   PrinterFamily::Grafico) {
            PageProgress progress(this, QStringLiteral("Imprimindo..."), pageCount());
            printDrawn(document_, printer, progress.callback());
        } else {
            printToQueue(document_, printer.printerName());
        }
    } catch (const Error& e) {
        QMessageBox::warning(this, QStringLiteral("Imprimir"), e.text());
    }
}

void showOrPrint(const Document& document) {
    if (document.settings.OpcoesPreview.Preview) {
        TextPreview preview(document, QApplication::activeWindow());
        preview.exec();
        return;
    }
    const QString queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty())
        throw Error(QStringLiteral("Não há impressora padrão configurada neste computador."));
    printToQueue(document, queue);
}

void showProductionProgress(int page) {
    static QPointer<QProgressDialog> dialog;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (page == 0) {
        delete dialog.data();
        return;
    }
    if (!dialog) {
        dialog = new QProgressDialog(QString(), QString(), 0, 0, QApplication::activeWindow());
        dialog->setWindowTitle(QStringLiteral("Gerando o documento"));
        dialog->setMinimumDuration(1000);  // short documents show no window
    }
    dialog->setLabelText(QStringLiteral("Gerando a página %1...").arg(page));
    dialog->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace textprint
