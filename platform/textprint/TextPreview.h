#pragma once
// The preview of a text printer's document: its pages drawn on the grid in
// the module's preview window, with the same paging, zoom, keys, printing
// and "Salvar PDF" as a drawn report's preview.

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/PreviewWindow.h"
#include "platform/textprint/TextprintExport.h"

namespace textprint {

// The pages of a text document in the page viewer; printing goes to the
// printer chosen in the print dialog, as dot-matrix bytes or drawn by its
// family.
class KORVA_TEXTPRINT_EXPORT TextViewer : public ui::PageViewer {
    Q_OBJECT
public:
    TextViewer(const Document& document, QWidget* parent = nullptr);

    int PageCount() const override { return int(document_.pages.size()); }
    QString Title() const override { return document_.settings.OpcoesPreview.CaptionPreview; }
    bool Print() override;
    // With a progress window; Error when it cannot.
    void SavePdf(const QString& path) override;

protected:
    QSizeF PageSizeMm(int index) const override;
    void PaintPage(QPainter& painter, int index, double pixelsPerMm) const override;

private:
    const Document& document_;
};

class KORVA_TEXTPRINT_EXPORT TextPreview : public ui::PreviewWindow {
    Q_OBJECT
public:
    explicit TextPreview(const Document& document, QObject* owner = nullptr);

    TextViewer* viewer() const { return viewer_; }

private:
    Document document_;
    TextViewer* viewer_ = nullptr;
};

// The default end of a document: the preview when OpcoesPreview.Preview is
// on, otherwise the system's default printer.
void showOrPrint(const Document& document);

// The default progress of a long document: a progress window (page 0
// closes it). Does nothing without a widget application.
void showProductionProgress(int page);

}  // namespace textprint
