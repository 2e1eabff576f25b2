/*
 * Shows a report in a maximized modal window or a plain one, and lays it out with a delayed
 * progress display. Execute and Open both go through setReport, so the viewer has the report
 * before the window appears. The layout itself waits for Produce.
 */
#include "framework/U_Preview.h"

#include "platform/report/Report.h"
#include "platform/report/Viewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

TF_Preview::TF_Preview(QObject* owner) : ui::PreviewWindow(owner) {
    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    SetViewer(ppViewer1);
}

void TF_Preview::setReport(report::Report* Report) {
    ppViewer1->SetReport(Report);
    // An untitled report leaves the caption as it was.
    if (Report && !Report->Title.isEmpty()) SetCaption(Report->Title);
}

void TF_Preview::Execute(report::Report* Report) {
    setReport(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::Open(report::Report* Report) {
    setReport(Report);
    Show();
}

// Producing a long report takes a while: past a moment a progress window
// tells how far it got.
void TF_Preview::Produce() {
    QElapsedTimer clock;
    clock.start();
    QProgressDialog progress(QStringLiteral("Gerando o relatório..."), QString(), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.hide();
    ppViewer1->Produce([&](int pages) {
        if (clock.elapsed() < 400) return;
        if (!progress.isVisible()) progress.show();
        progress.setLabelText(QStringLiteral("Gerando o relatório... página %1").arg(pages));
        // Lets the progress window repaint; user input is held back so no click can start
        // something else halfway through the layout.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
