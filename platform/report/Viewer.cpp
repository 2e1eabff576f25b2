/*
 * Keeps the laid-out document of one report, which painting, printing and PDF saving all read.
 * SetReport only empties the pages; Produce has to run before there is anything to show, and does
 * nothing without a report.
 */
#include "platform/report/Viewer.h"

#include "platform/report/Layout.h"
#include "platform/report/Render.h"

namespace report {

void Viewer::SetReport(Report* report) {
    report_ = report;
    document_ = Document();
    PagesChanged();
}

void Viewer::Produce(const std::function<void(int)>& progress) {
    if (!report_) return;
    SetStatus(QStringLiteral("Gerando o relatório..."));
    document_ = report::layout(*report_, progress);
    PagesChanged();
}

void Viewer::PaintPage(QPainter& painter, int index, double pixelsPerMm) const {
    // `index` must be a page of the current document.
    paintPage(painter, document_.pages[index], pixelsPerMm);
}

bool Viewer::Print() {
    if (PageCount() == 0) return false;
    return printWithDialog(document_, this);
}

void Viewer::SavePdf(const QString& path) {
    writePdf(document_, path);
}

}  // namespace report
