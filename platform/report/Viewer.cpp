#include "platform/report/Viewer.h"

#include "platform/report/Layout.h"
#include "platform/report/Render.h"

#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
constexpr int kSpace = 30;  // pixels around the page
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
}  // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::NoFocus);
}

void Viewer::SetReport(Report* report) {
    report_ = report;
    document_ = Document();
    page_ = 0;
    updateScrollBars();
    viewport()->update();
}

void Viewer::Produce(const std::function<void(int)>& progress) {
    if (!report_) return;
    setStatus(QStringLiteral("Gerando o relatório..."));
    document_ = report::layout(*report_, progress);
    page_ = 0;
    updateScrollBars();
    showPage(0);
}

void Viewer::showPage(int index) {
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    updateScrollBars();
    viewport()->update();
    setStatus(PageCount() == 0 ? QStringLiteral("Relatório sem páginas")
                               : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(PageCount()));
    Q_EMIT pageChanged();
}

void Viewer::FirstPage() {
    showPage(0);
}
void Viewer::PriorPage() {
    showPage(page_ - 1);
}
void Viewer::NextPage() {
    showPage(page_ + 1);
}
void Viewer::LastPage() {
    showPage(PageCount() - 1);
}
void Viewer::GotoPage(int number) {
    showPage(number - 1);
}

void Viewer::SetZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    updateScrollBars();
    viewport()->update();
}

void Viewer::SetZoomPercent(int percent) {
    percent_ = std::max(1, percent);
    SetZoomMode(ZoomMode::Percent);
}

double Viewer::PixelsPerMm() const {
    const QSizeF page = PageCount() ? document_.pages[page_].size : QSizeF(210, 297);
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

void Viewer::updateScrollBars() {
    const QSizeF page = PageCount() ? document_.pages[page_].size : QSizeF(210, 297);
    const double k = PixelsPerMm();
    const int contentW = int(page.width() * k) + 2 * kSpace;
    const int contentH = int(page.height() * k) + 2 * kSpace;
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void Viewer::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void Viewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (PageCount() == 0) return;
    const Page& page = document_.pages[page_];
    const double k = PixelsPerMm();
    const QSizeF size = page.size * k;
    double x = kSpace - horizontalScrollBar()->value();
    if (size.width() + 2 * kSpace < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    const double y = kSpace - verticalScrollBar()->value();
    painter.translate(x, y);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    paintPage(painter, page, k);
}

bool Viewer::Print() {
    if (PageCount() == 0) return false;
    return printWithDialog(document_, this);
}

void Viewer::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    Q_EMIT statusChanged();
}

}  // namespace report
