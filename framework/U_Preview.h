#pragma once
// TF_Preview ("Visualização"): the module's preview of a graphical report.
// Toolbar with "&Sair", "&Imprime" and "Salvar PDF", the paging group with
// the page-number box, the zoom list, the viewer and a status line. The
// report is produced (laid out) once per showing, when the page-number box
// first receives the focus.
//
// Calling sequence: create it with its owner, Execute(report) (shows it
// modally), then release it. The report is not owned.

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QLabel;

namespace report {
class Report;
class Viewer;
}  // namespace report

namespace ui {
class MenuItem;
class NumEdit;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_Preview : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_Preview")
public:
    explicit TF_Preview(QObject* owner = nullptr);

    // ---- components ----
    ui::SpeedButton* B_Sair = nullptr;        // "&Sair"
    ui::SpeedButton* B_Imprime = nullptr;     // "&Imprime"
    ui::SpeedButton* B_SalvarPDF = nullptr;   // "Salvar PDF"
    ui::SpeedButton* SpeedButton3 = nullptr;  // first page
    ui::SpeedButton* SpeedButton4 = nullptr;  // prior page
    ui::NumEdit* NumEdit1 = nullptr;          // page number
    ui::SpeedButton* SpeedButton5 = nullptr;  // next page
    ui::SpeedButton* SpeedButton6 = nullptr;  // last page
    QComboBox* DorvikComboBox1 = nullptr;     // zoom
    report::Viewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;   // Ctrl+P
    ui::MenuItem* IrPagina1 = nullptr;  // Ctrl+G
    ui::MenuItem* Zoom1 = nullptr;      // Ctrl+Z
    ui::MenuItem* Sair1 = nullptr;      // Esc

    bool Executed = false;  // the report was produced since the window was shown

    // Gives the viewer the report and shows the window modally.
    void Execute(report::Report* Report);
    // The same, without the modal loop (the report is given, the window shown).
    void Open(report::Report* Report);

    // Where "Salvar PDF" writes; empty answer cancels. Default: a save dialog
    // that suggests `suggested`. Tests replace it.
    std::function<QString(const QString& suggested)> AskPdfPath;

    // ---- handlers ----
    void B_SairClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SalvarPDFClick(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DorvikComboBox1Change(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);

protected:
    void FormShow(QObject* Sender) override;

private:
    void produce();
};
