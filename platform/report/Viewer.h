#pragma once
// Report viewer: shows one page of a laid-out report at a time on a grey
// background, 30 pixels around the page, zoomed to the page width, the whole
// page or a percentage; pages through it and prints it. It produces its
// report (layout) only when Produce() is called; paint uses the one renderer.
//
// The report is not owned: the caller keeps it alive while the viewer shows it.

#include "platform/report/PageModel.h"

#include <QAbstractScrollArea>
#include <functional>

namespace report {

class Viewer : public QAbstractScrollArea {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TViewer")
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit Viewer(QWidget* parent = nullptr);

    Report* GetReport() const { return report_; }
    void SetReport(Report* report);
    // Lays the report out and shows its first page; `progress` hears pages done.
    void Produce(const std::function<void(int pages)>& progress = {});
    const Document& GetDocument() const { return document_; }

    int PageCount() const { return document_.PageCount(); }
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
    // Prints through the system print dialog; false when cancelled.
    bool Print();

Q_SIGNALS:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPage(int index);
    void updateScrollBars();
    void setStatus(const QString& status);
    Report* report_ = nullptr;
    Document document_;
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    QString status_;
};

}  // namespace report
