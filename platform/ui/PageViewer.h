#pragma once
// A paged document on screen: one page at a time on a grey background, 30
// pixels around the page, zoomed to the page width, the whole page or a
// percentage, with paging and printing. What the pages are, how they are
// painted, printed and saved comes from the subclass: the drawn reports and
// the text printer's documents show in the same viewer and preview window.

#include "platform/ui/UiExport.h"

#include <QAbstractScrollArea>
#include <QSizeF>

class QPainter;

namespace ui {

class KORVA_UI_EXPORT PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit PageViewer(QWidget* parent = nullptr);

    virtual int PageCount() const = 0;
    int AbsolutePageNo() const { return page_ + 1; }  // 1-based; 1 when empty
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int number);  // clamped to the pages there are

    ZoomMode Zoom() const { return zoomMode_; }
    int ZoomPercent() const { return percent_; }
    void SetZoomMode(ZoomMode mode);
    void SetZoomPercent(int percent);
    double PixelsPerMm() const;

    QString Status() const { return status_; }
    // The document's name, the default name of a saved PDF.
    virtual QString Title() const = 0;
    // Prints through the system print dialog; false when cancelled. A
    // failure is shown to the clerk.
    virtual bool Print() = 0;
    // Writes the pages to a PDF file; throws a std::exception or the
    // document's own error with the reason when it cannot.
    virtual void SavePdf(const QString& path) = 0;

Q_SIGNALS:
    void pageChanged();
    void statusChanged();

protected:
    // The size of page `index` in millimetres, and its painting on a white
    // sheet of that size with the painter scaled to `pixelsPerMm`.
    virtual QSizeF PageSizeMm(int index) const = 0;
    virtual void PaintPage(QPainter& painter, int index, double pixelsPerMm) const = 0;
    // After the pages changed: back to the first one.
    void PagesChanged();
    void SetStatus(const QString& status);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPage(int index);
    void updateScrollBars();
    QSizeF currentPageSize() const;

    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    QString status_;
};

}  // namespace ui
