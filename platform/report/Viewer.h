#pragma once
// Report viewer: the pages of a laid-out report in the module's page viewer.
// It produces its report (layout) only when Produce() is called; paint uses
// the one renderer.
//
// The report is not owned: the caller keeps it alive while the viewer shows it.

#include "platform/report/PageModel.h"
#include "platform/ui/PageViewer.h"
#include "platform/report/ReportExport.h"

#include <functional>

namespace report {

class KORVA_REPORT_EXPORT Viewer : public ui::PageViewer {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TViewer")
public:
    explicit Viewer(QWidget* parent = nullptr) : ui::PageViewer(parent) {}

    Report* GetReport() const { return report_; }
    void SetReport(Report* report);
    // Lays the report out and shows its first page; `progress` hears pages done.
    void Produce(const std::function<void(int pages)>& progress = {});
    const Document& GetDocument() const { return document_; }

    int PageCount() const override { return document_.PageCount(); }
    QString Title() const override { return document_.title; }
    bool Print() override;
    void SavePdf(const QString& path) override;

protected:
    QSizeF PageSizeMm(int index) const override { return document_.pages[index].size; }
    void PaintPage(QPainter& painter, int index, double pixelsPerMm) const override;

private:
    Report* report_ = nullptr;
    Document document_;
};

}  // namespace report
