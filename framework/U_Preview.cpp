#include "framework/U_Preview.h"

#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char* const kZoomEntries[] = {"Largura da Página",
                                    "Página Inteira",
                                    "Tamanho Normal",
                                    "10%",
                                    "25%",
                                    "50%",
                                    "75%",
                                    "100%",
                                    "150%"};

ui::SpeedButton* pageButton(QWidget* parent, const char* name, const QString& glyph,
                            const char* hint) {
    auto* b =
        new ui::SpeedButton(QString::fromLatin1(name), glyph, QString::fromUtf8(hint), parent);
    b->setFixedSize(28, 26);
    return b;
}

}  // namespace

TF_Preview::TF_Preview(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* toolbar = new QWidget(this);
    toolbar->setFixedHeight(55);
    toolbar->setAutoFillBackground(true);
    toolbar->setPalette(QPalette(Qt::white));
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    B_Sair = new ui::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"), toolbar);
    B_Imprime = new ui::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), toolbar);
    B_SalvarPDF =
        new ui::SpeedButton(QStringLiteral("B_SalvarPDF"), QStringLiteral("Salvar PDF"),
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
    NumEdit1 = new ui::NumEdit(paging);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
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
    root->addWidget(toolbar);

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    root->addWidget(ppViewer1, 1);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    root->addWidget(L_Status);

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
    SpeedButton3->OnClick = [this](QObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { ppViewer1->LastPage(); };
    Imprime1->OnClick = [this](QObject*) { B_Imprime->Click(); };
    IrPagina1->OnClick = [this](QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); };
    Zoom1->OnClick = [this](QObject*) { DorvikComboBox1->setFocus(Qt::ShortcutFocusReason); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
    NumEdit1->OnEnter = [this](QObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) {
        NumEdit1KeyDown(s, key, m);
    };
    connect(DorvikComboBox1, &QComboBox::activated, this, [this] {
        ui::guard(DorvikComboBox1, [this] { DorvikComboBox1Change(DorvikComboBox1); });
    });
    connect(ppViewer1, &report::Viewer::pageChanged, this,
            [this] { ppViewer1PageChange(ppViewer1); });
    connect(ppViewer1, &report::Viewer::statusChanged, this,
            [this] { ppViewer1StatusChange(ppViewer1); });

    // The page-number box comes first in tab order: showing the window
    // focuses it, and that produces the report.
    setTabOrder(NumEdit1, DorvikComboBox1);
    AskPdfPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), suggested,
                                            QStringLiteral("Arquivos PDF (*.pdf)"));
    };
    resize(1000, 760);
}

void TF_Preview::Execute(report::Report* Report) {
    ppViewer1->SetReport(Report);
    if (Report && !Report->Title.isEmpty()) SetCaption(Report->Title);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::Open(report::Report* Report) {
    ppViewer1->SetReport(Report);
    if (Report && !Report->Title.isEmpty()) SetCaption(Report->Title);
    Show();
}

void TF_Preview::FormShow(QObject* Sender) {
    ui::Form::FormShow(Sender);
    Executed = false;
    DorvikComboBox1->setCurrentIndex(0);
    ppViewer1->SetZoomMode(report::Viewer::ZoomMode::PageWidth);
    NumEdit1->setFocus(Qt::TabFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject*) {
    if (Executed) return;
    produce();
    Executed = true;
}

// Producing a long report takes a while: past a moment a progress window
// tells how far it got.
void TF_Preview::produce() {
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
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void TF_Preview::NumEdit1Exit(QObject*) {
    ppViewer1->GotoPage(int(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const bool ctrlOnly = (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                          Qt::ControlModifier;
    switch (Key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(Sender);
            break;
        case Qt::Key_PageUp:
            if (v->value() > v->minimum()) {
                v->setValue(v->value() - 10 * v->singleStep());
            } else if (ppViewer1->AbsolutePageNo() > 1) {
                ppViewer1->PriorPage();
                v->setValue(v->maximum());
            }
            break;
        case Qt::Key_PageDown:
            if (v->value() < v->maximum()) {
                v->setValue(v->value() + 10 * v->singleStep());
            } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
                ppViewer1->NextPage();
                v->setValue(v->minimum());
            }
            break;
        case Qt::Key_End:
            if (ctrlOnly)
                ppViewer1->LastPage();
            else
                v->setValue(v->maximum());
            break;
        case Qt::Key_Home:
            if (ctrlOnly)
                ppViewer1->FirstPage();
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

void TF_Preview::DorvikComboBox1Change(QObject*) {
    const int index = DorvikComboBox1->currentIndex();
    if (index == 0)
        ppViewer1->SetZoomMode(report::Viewer::ZoomMode::PageWidth);
    else if (index == 1)
        ppViewer1->SetZoomMode(report::Viewer::ZoomMode::WholePage);
    else if (index == 2)
        ppViewer1->SetZoomPercent(100);
    else
        ppViewer1->SetZoomPercent(DorvikComboBox1->currentText().chopped(1).toInt());
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange(QObject*) {
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*) {
    L_Status->setText(ppViewer1->Status());
}

void TF_Preview::B_SairClick(QObject*) {
    Close();
}

void TF_Preview::B_ImprimeClick(QObject*) {
    ppViewer1->Print();
}

void TF_Preview::B_SalvarPDFClick(QObject*) {
    if (ppViewer1->PageCount() == 0) return;
    QString name = ppViewer1->GetDocument().title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty()) name = QStringLiteral("Relatorio");
    const QString path = AskPdfPath ? AskPdfPath(name + QStringLiteral(".pdf")) : QString();
    if (path.isEmpty()) return;
    report::writePdf(ppViewer1->GetDocument(), path);
}
