#pragma once
// The module's preview window ("Visualização"), the same for a drawn report
// and for a text printer's document: toolbar with "&Sair", "&Imprime" and
// "Salvar PDF", the paging group with the page-number box, the zoom list,
// the page viewer and a status line; Ctrl+P prints, Ctrl+G goes to the
// page-number box, Ctrl+Z to the zoom list, Esc closes.
//
// A subclass gives the viewer (SetViewer) and, when its document is made
// on showing, Produce(): it runs once per showing, when the page-number box
// first receives the focus.

#include "platform/ui/Form.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/UiExport.h"

#include <functional>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace ui {

class MenuItem;
class NumEdit;
class PopupMenu;
class SpeedButton;

class KORVA_UI_EXPORT PreviewWindow : public Form {
    Q_OBJECT
public:
    explicit PreviewWindow(QObject* owner = nullptr);

    // ---- components ----
    SpeedButton* B_Sair = nullptr;         // "&Sair"
    SpeedButton* B_Imprime = nullptr;      // "&Imprime"
    SpeedButton* B_SalvarPDF = nullptr;    // "Salvar PDF"
    SpeedButton* SpeedButton3 = nullptr;   // first page
    SpeedButton* SpeedButton4 = nullptr;   // prior page
    NumEdit* NumEdit1 = nullptr;           // page number
    SpeedButton* SpeedButton5 = nullptr;   // next page
    SpeedButton* SpeedButton6 = nullptr;   // last page
    QComboBox* DorvikComboBox1 = nullptr;  // zoom
    QLabel* L_Status = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    MenuItem* Imprime1 = nullptr;   // Ctrl+P
    MenuItem* IrPagina1 = nullptr;  // Ctrl+G
    MenuItem* Zoom1 = nullptr;      // Ctrl+Z
    MenuItem* Sair1 = nullptr;      // Esc

    bool Executed = false;  // the document was produced since the window was shown

    PageViewer* Viewer() const { return viewer_; }
    // The zoom on showing: a percentage, or 0 for the page's width.
    void SetInitialZoom(int percent) { initialZoom_ = percent; }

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

protected:
    // Puts the viewer under the toolbar; the window does not show pages before.
    void SetViewer(PageViewer* viewer);
    // Makes the document; nothing to do when it was given made.
    virtual void Produce() {}
    void FormShow(QObject* Sender) override;

private:
    void selectZoom(int percent);
    void applyZoomEntry();
    QVBoxLayout* root_ = nullptr;
    PageViewer* viewer_ = nullptr;
    int initialZoom_ = 0;
};

}  // namespace ui
