#pragma once
// TF_Preview ("Visualização"): the module's preview of a graphical report,
// the preview window over a report viewer. The report is produced (laid out)
// once per showing, when the page-number box first receives the focus.
//
// Calling sequence: create it with its owner, Execute(report) (shows it
// modally), then release it. The report is not owned.

#include "platform/ui/PreviewWindow.h"

namespace report {
class Report;
class Viewer;
}  // namespace report

class TF_Preview : public ui::PreviewWindow {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_Preview")
public:
    explicit TF_Preview(QObject* owner = nullptr);

    report::Viewer* ppViewer1 = nullptr;

    // Gives the viewer the report and shows the window modally.
    void Execute(report::Report* Report);
    // The same, without the modal loop (the report is given, the window shown).
    void Open(report::Report* Report);

protected:
    void Produce() override;

private:
    void setReport(report::Report* Report);
};
