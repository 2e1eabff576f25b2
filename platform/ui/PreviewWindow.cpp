/*
 * Wraps a PageViewer in a window with paging, zoom, print and PDF controls, and makes the document
 * through the focus. FormShow clears Executed, applies the zoom and focuses the page-number box,
 * whose enter handler calls Produce. From then on the box is the keyboard centre: its key handler
 * scrolls the viewer and turns pages, and leaving it jumps to the typed page. The viewer answers
 * with pageChanged and statusChanged, which rewrite the box and the status line. SetViewer must
 * run before the window is shown, since the handlers use viewer_ without checking it.
 */
#include "platform/ui/PreviewWindow.h"

#include "platform/ui/Guard.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SaveFolders.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// applyZoomEntry depends on this order: entries 0 to 2 are told apart by index, and from
// kFirstPercentEntry on the text itself is parsed, so each of those must be a whole number
// followed by one "%".
const char* const kZoomEntries[] = {"Largura da Página",
                                    "Página Inteira",
                                    "Tamanho Normal",
                                    "10%",
                                    "25%",
                                    "50%",
                                    "75%",
                                    "100%",
                                    "150%"};
constexpr int kFirstPercentEntry = 3;

// The hint is read as UTF-8 because the Portuguese hints carry accents; the object name is plain
// ASCII.
SpeedButton* pageButton(QWidget* parent, const char* name, const QString& glyph, const char* hint) {
    auto* b = new SpeedButton(QString::fromLatin1(name), glyph, QString::fromUtf8(hint), parent);
    b->setFixedSize(28, 26);
    return b;
}

}  // namespace

// The viewer does not exist yet while the controls are built. The handlers capture the window and
// read viewer_ when they run, so they can be wired here, ahead of SetViewer.
PreviewWindow::PreviewWindow(QObject* owner) : Form(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);

    auto* toolbar = new QWidget(this);
    toolbar->setFixedHeight(55);
    toolbar->setAutoFillBackground(true);
    toolbar->setPalette(QPalette(Qt::white));
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    B_Sair = new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                             QStringLiteral("Fechar a janela"), toolbar);
    B_Imprime = new SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir o relatório"), toolbar);
    B_SalvarPDF = new SpeedButton(QStringLiteral("B_SalvarPDF"), QStringLiteral("Salvar PDF"),
                                  QStringLiteral("Gravar o relatório em um arquivo PDF"), toolbar);
    B_SalvarPDF->setFixedWidth(80);
    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addWidget(B_SalvarPDF);
    bar->addSpacing(8);

    auto* paging = new QGroupBox(QStringLiteral("Paginação"), toolbar);
    auto* pagingRow = new QHBoxLayout(paging);
    pagingRow->setContentsMargins(4, 0, 4, 2);
    SpeedButton3 = pageButton(paging, "SpeedButton3", QStringLiteral("|<"), "Primeira página");
    SpeedButton4 = pageButton(paging, "SpeedButton4", QStringLiteral("<"), "Página anterior");
    NumEdit1 = new NumEdit(paging);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    // Page numbers are whole, so the box takes no decimals.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    NumEdit1->setFont(bold);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = pageButton(paging, "SpeedButton5", QStringLiteral(">"), "Próxima página");
    SpeedButton6 = pageButton(paging, "SpeedButton6", QStringLiteral(">|"), "Última página");
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from SpeedButton and NumEdit pointers.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        pagingRow->addWidget(w);
    bar->addWidget(paging);

    auto* zoom = new QGroupBox(QStringLiteral("Zoom"), toolbar);
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomRow->setContentsMargins(4, 0, 4, 2);
    DorvikComboBox1 = new QComboBox(zoom);
    DorvikComboBox1->setObjectName(QStringLiteral("DorvikComboBox1"));
    DorvikComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const char* entry : kZoomEntries) DorvikComboBox1->addItem(QString::fromUtf8(entry));
    zoomRow->addWidget(DorvikComboBox1);
    bar->addWidget(zoom);
    bar->addStretch(1);
    root_->addWidget(toolbar);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    root_->addWidget(L_Status);

    PopupMenu1 = new ui::PopupMenu(this);
    Imprime1 = PopupMenu1->AddItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                                   QKeySequence(Qt::CTRL | Qt::Key_P));
    IrPagina1 =
        PopupMenu1->AddItem(QStringLiteral("IrPagina1"), QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->AddItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                                QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = PopupMenu1->AddItem(QStringLiteral("Sair1"), QStringLiteral("Sair"),
                                QKeySequence(Qt::Key_Escape));
    SetPopupMenu(PopupMenu1);

    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_SalvarPDF->OnClick = [this](QObject* s) { B_SalvarPDFClick(s); };
    SpeedButton3->OnClick = [this](QObject*) { viewer_->FirstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { viewer_->PriorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { viewer_->NextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { viewer_->LastPage(); };
    // The print and close menu items click the buttons instead of calling the handlers, so
    // shortcut and button share one path.
    Imprime1->OnClick = [this](QObject*) { B_Imprime->Click(); };
    IrPagina1->OnClick = [this](QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); };
    Zoom1->OnClick = [this](QObject*) { DorvikComboBox1->setFocus(Qt::ShortcutFocusReason); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
    NumEdit1->OnEnter = [this](QObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) {
        NumEdit1KeyDown(s, key, m);
    };
    // The activated signal comes from a user's choice, not from setCurrentIndex, so selectZoom can
    // set the entry without running this handler and moving the focus.
    connect(DorvikComboBox1, &QComboBox::activated, this,
            [this] { guard(DorvikComboBox1, [this] { DorvikComboBox1Change(DorvikComboBox1); }); });

    // The page-number box comes first in tab order: showing the window
    // focuses it, and that produces the document.
    setTabOrder(NumEdit1, DorvikComboBox1);
    // Joins the suggested name to the folder kept for "pdf". A cancelled dialog gives an empty
    // path, which B_SalvarPDFClick takes as a cancel.
    AskPdfPath = [this](const QString& suggested) {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Salvar PDF"),
            QDir(saveFolderFor(QStringLiteral("pdf"))).filePath(suggested),
            QStringLiteral("Arquivos PDF (*.pdf)"));
        rememberSaveFolder(QStringLiteral("pdf"), path);
        return path;
    };
    resize(1000, 760);
}

// Call it once: a second viewer would be added beside the first, which would stay in the layout
// and connected.
void PreviewWindow::SetViewer(PageViewer* viewer) {
    viewer_ = viewer;
    // Position 1 is between the toolbar at 0 and the status line, which moves to 2. The stretch of
    // 1 gives the viewer the spare height.
    root_->insertWidget(1, viewer, 1);
    connect(viewer, &PageViewer::pageChanged, this,
            [this] { NumEdit1->SetValue(viewer_->AbsolutePageNo()); });
    connect(viewer, &PageViewer::statusChanged, this,
            [this] { L_Status->setText(viewer_->Status()); });
    // A viewer that already has pages sent its signals before the connections above existed, so
    // its state is copied by hand.
    if (viewer->PageCount() > 0) {  // given made: its status and page show at once
        L_Status->setText(viewer->Status());
        NumEdit1->SetValue(viewer->AbsolutePageNo());
    }
}

// The order matters. Executed is cleared before the focus moves, or NumEdit1Enter would return
// without producing on a second showing; the zoom is set before that, so the new pages appear at
// the right scale.
void PreviewWindow::FormShow(QObject* Sender) {
    Form::FormShow(Sender);
    Executed = false;
    selectZoom(initialZoom_);
    NumEdit1->setFocus(Qt::TabFocusReason);
}

// Zero or less picks entry 0, the page width. 75 finds "75%" at index 6; 120 is not in the list,
// so "120%" is appended at index 9, and a later showing finds it there instead of adding it twice.
void PreviewWindow::selectZoom(int percent) {
    int index = 0;
    if (percent > 0) {
        const QString entry = QStringLiteral("%1%").arg(percent);
        index = DorvikComboBox1->findText(entry);
        if (index < 0) {
            DorvikComboBox1->addItem(entry);
            index = DorvikComboBox1->count() - 1;
        }
    }
    DorvikComboBox1->setCurrentIndex(index);
    // Needed because setCurrentIndex does not emit activated.
    applyZoomEntry();
}

// Returning to the box later in the same showing does nothing. Executed is set after Produce, so
// if that throws, the next entry tries again.
void PreviewWindow::NumEdit1Enter(QObject*) {
    if (Executed) return;
    Produce();
    Executed = true;
}

// The box holds a 1-based page number. GotoPage clamps it, and the pageChanged that follows writes
// the page really shown back into the box: 0 becomes 1.
void PreviewWindow::NumEdit1Exit(QObject*) {
    viewer_->GotoPage(int(NumEdit1->Value()));
}

// Runs before the box's own character filter. Key is left unchanged, so nothing is swallowed here
// and digits still reach the box.
void PreviewWindow::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = viewer_->verticalScrollBar();
    QScrollBar* h = viewer_->horizontalScrollBar();
    // Masking to these three modifiers ignores the keypad flag, so Ctrl+Home on the keypad counts,
    // while Ctrl+Shift+Home does not.
    const bool ctrlOnly = (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                          Qt::ControlModifier;
    switch (Key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Goes to the typed page without the focus leaving the box.
            NumEdit1Exit(Sender);
            break;
        case Qt::Key_PageUp:
            // Scrolls first and turns the page only when already at the top. With the viewer's
            // step of 20 a press moves 200 pixels, and setValue stops at the minimum: from 150 it
            // lands on 0, and the next press shows the prior page.
            if (v->value() > v->minimum()) {
                v->setValue(v->value() - 10 * v->singleStep());
            } else if (viewer_->AbsolutePageNo() > 1) {
                viewer_->PriorPage();
                // Must follow PriorPage, which recomputes the range: the maximum is then that of
                // the new page, and reading continues from its bottom.
                v->setValue(v->maximum());
            }
            break;
        case Qt::Key_PageDown:
            // The mirror of PageUp. With a maximum of 548 the presses go 0, 200, 400, 548, and the
            // next one opens the following page at its top. A page that fits the viewport has a
            // range of 0, so it turns at once.
            if (v->value() < v->maximum()) {
                v->setValue(v->value() + 10 * v->singleStep());
            } else if (viewer_->AbsolutePageNo() < viewer_->PageCount()) {
                viewer_->NextPage();
                v->setValue(v->minimum());
            }
            break;
        case Qt::Key_End:
            // With Ctrl alone the key jumps to the last page; otherwise it goes to the bottom of
            // this one. Home does the same towards the start.
            if (ctrlOnly)
                viewer_->LastPage();
            else
                v->setValue(v->maximum());
            break;
        case Qt::Key_Home:
            if (ctrlOnly)
                viewer_->FirstPage();
            else
                v->setValue(v->minimum());
            break;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            break;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            break;
        case Qt::Key_Up:
            v->setValue(v->value() - v->singleStep());
            break;
        case Qt::Key_Down:
            v->setValue(v->value() + v->singleStep());
            break;
        default:
            break;
    }
}

void PreviewWindow::DorvikComboBox1Change(QObject*) {
    applyZoomEntry();
    // Hands the keyboard back to the number box, so the arrows and paging keys move the page again
    // instead of the zoom list.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Reads the current entry, so it serves both a user's choice and selectZoom. "75%" loses its last
// character and becomes 75, which also covers entries appended by selectZoom. An index of -1, no
// entry, leaves the zoom alone.
void PreviewWindow::applyZoomEntry() {
    const int index = DorvikComboBox1->currentIndex();
    if (index == 0)
        viewer_->SetZoomMode(PageViewer::ZoomMode::PageWidth);
    else if (index == 1)
        viewer_->SetZoomMode(PageViewer::ZoomMode::WholePage);
    else if (index == 2)
        viewer_->SetZoomPercent(100);
    else if (index >= kFirstPercentEntry)
        viewer_->SetZoomPercent(DorvikComboBox1->currentText().chopped(1).toInt());
}

void PreviewWindow::B_SairClick(QObject*) {
    Close();
}

void PreviewWindow::B_ImprimeClick(QObject*) {
    // The result is not needed: false means cancelled, and Print reports a failure itself.
    viewer_->Print();
}

void PreviewWindow::B_SalvarPDFClick(QObject*) {
    if (viewer_->PageCount() == 0) return;
    QString name = viewer_->Title().trimmed();
    // Characters that Windows forbids in file names become underscores, so the title "Caixa 1/2"
    // suggests "Caixa 1_2.pdf".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty()) name = QStringLiteral("Relatorio");
    // An unset AskPdfPath counts as a cancel.
    QString path = AskPdfPath ? AskPdfPath(name + QStringLiteral(".pdf")) : QString();
    if (path.isEmpty()) return;
    // The case is ignored, so "a.PDF" stays as it is while "a" becomes "a.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    viewer_->SavePdf(path);
}

}  // namespace ui
