#pragma once
// The preview window of the text printer: the pages drawn on the grid, with
// paging, zoom, printing and "Salvar PDF".

#include "platform/textprint/TextPrinter.h"

#include <QDialog>

class QLabel;
class QComboBox;
class QScrollArea;

namespace textprint {

class PageView;

class TextPreview : public QDialog {
    Q_OBJECT
public:
    explicit TextPreview(const Document& document, QWidget* parent = nullptr);

    int pageCount() const { return int(document_.pages.size()); }
    int currentPage() const { return page_; }  // from 1
    void showPage(int page);                   // clamped to the pages
    int zoom() const { return zoom_; }         // percent
    void setZoom(int percent);

    // Writes the PDF, with a progress window; Error when it cannot.
    void savePdf(const QString& path);
    // Asks for a file and saves; a failure is shown, never thrown.
    void salvarPdfClick();
    // Asks for a printer and prints there; a failure is shown.
    void imprimirClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    Document document_;
    int page_ = 1;
    int zoom_ = 100;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// The default end of a document: the preview when OpcoesPreview.Preview is
// on, otherwise the system's default printer.
void showOrPrint(const Document& document);

// The default progress of a long document: a progress window (page 0
// closes it). Does nothing without a widget application.
void showProductionProgress(int page);

}  // namespace textprint
