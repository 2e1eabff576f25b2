/*
 * Shows one page at a time, painted by the subclass's PaintPage on a grey viewport. Paging goes
 * through showPage, which clamps the index, recomputes the scroll ranges, repaints and announces
 * page and status. Zoom changes and resizing recompute the ranges too, since the two fitting modes
 * derive their scale from the viewport. A subclass calls PagesChanged after replacing its pages,
 * so that page_ does not point past the end.
 */
#include "platform/ui/PageViewer.h"

#include <QPainter>
#include <QScrollBar>

namespace ui {

namespace {
constexpr int kSpace = 30;  // pixels around the page
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
const QSizeF kA4(210, 297);  // the sheet shown before there are pages
}  // namespace

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::NoFocus);
}

void PageViewer::PagesChanged() {
    page_ = 0;
    showPage(0);
}

void PageViewer::showPage(int index) {
    // With no pages the upper bound becomes 0 rather than -1, so page_ stays 0.
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    updateScrollBars();
    viewport()->update();
    SetStatus(PageCount() == 0 ? QStringLiteral("Relatório sem páginas")
                               : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(PageCount()));
    // Emitted even when the index did not move: typing 99 while page 5 of 5 is shown must still
    // put 5 back in the page box.
    Q_EMIT pageChanged();
}

void PageViewer::FirstPage() {
    showPage(0);
}
void PageViewer::PriorPage() {
    showPage(page_ - 1);
}
void PageViewer::NextPage() {
    showPage(page_ + 1);
}
void PageViewer::LastPage() {
    showPage(PageCount() - 1);
}
void PageViewer::GotoPage(int number) {
    showPage(number - 1);
}

void PageViewer::SetZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    updateScrollBars();
    viewport()->update();
}

void PageViewer::SetZoomPercent(int percent) {
    // At least 1 keeps the scale above zero. Stored first, because SetZoomMode recomputes the
    // scroll ranges from it.
    percent_ = std::max(1, percent);
    SetZoomMode(ZoomMode::Percent);
}

QSizeF PageViewer::currentPageSize() const {
    return PageCount() ? PageSizeMm(page_) : kA4;
}

// A viewport 900 wide leaves 840 pixels between the margins, so A4 at page width gets 840 / 210 =
// 4 pixels per millimetre.
double PageViewer::PixelsPerMm() const {
    const QSizeF page = currentPageSize();
    const double w = std::max(1, viewport()->width() - 2 * kSpace);
    const double h = std::max(1, viewport()->height() - 2 * kSpace);
    switch (zoomMode_) {
        case ZoomMode::PageWidth:
            return w / page.width();
        case ZoomMode::WholePage:
            return std::min(w / page.width(), h / page.height());
        case ZoomMode::Percent:
            break;
    }
    return kScreenPixelsPerMm * percent_ / 100.0;
}

void PageViewer::updateScrollBars() {
    const QSizeF page = currentPageSize();
    const double k = PixelsPerMm();
    const int contentW = int(page.width() * k) + 2 * kSpace;
    const int contentH = int(page.height() * k) + 2 * kSpace;
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageViewer::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void PageViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (PageCount() == 0) return;
    const double k = PixelsPerMm();
    const QSizeF size = PageSizeMm(page_) * k;
    // A page that fits with its margins is centred across instead: 794 pixels in 900 start at 53.
    double x = kSpace - horizontalScrollBar()->value();
    if (size.width() + 2 * kSpace < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    const double y = kSpace - verticalScrollBar()->value();
    painter.translate(x, y);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    PaintPage(painter, page_, k);
}

void PageViewer::SetStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    Q_EMIT statusChanged();
}

}  // namespace ui
