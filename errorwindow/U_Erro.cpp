/*
 * Turns an exception's text into what the user sees, by one of two routes. Translate either asks
 * the database for another wording and shows it in this frameless window, or, for posting errors,
 * hands over to ProcessarInconsistencias, which has the database record the rows, shows the list
 * window and empties the table again. Both routes show their window through ShowWindowModal. On
 * the first route the raw text stays in sMensagemTecnica beside the wording in Memo1, and the
 * clipboard copy is put together from these two.
 */
#include "errorwindow/U_Erro.h"

#include "errorwindow/ErrorWindowArt.h"
#include "errorwindow/ErrorWindowStatements.h"
#include "errorwindow/U_ProcessarContabilizacaoInconsistencia.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/WindowFont.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <memory>
#include <utility>

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

void execBlock(const QStringList& block) {
    host::moduleQuery(block)->ExecSQL();
}

QLabel* pictureLabel(QWidget* parent, const QString& name, const QImage& image, const QRect& at) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(image));
    // A label may be larger than its picture: the 48 by 49 icon sits in a label of 53 by 57. Top
    // alignment keeps the icon at y 14, where QLabel's default vertical centring would push it 4
    // pixels down.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(at);
    return label;
}

}  // namespace

TF_Erro::TF_Erro(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetCaption(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(ui::WindowFont());
}

void TF_Erro::BuildComponents() {
    // Sibling widgets stack in creation order, so the frame picture comes first; built later, it
    // would cover the button, the icon and the memo.
    Image1 = pictureLabel(this, QStringLiteral("Image1"), errorart::frameImage(),
                          QRect(0, 0, errorart::kFrameWidth, errorart::kFrameHeight));

    SpeedButton1 =
        new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QString(), this);
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->move(270, 169);
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    Image2 =
        pictureLabel(this, QStringLiteral("Image2"), errorart::iconImage(), QRect(164, 14, 53, 57));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    ui::SetTextColour(Memo1, kNavy, {QPalette::Text});

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->AddItem(QStringLiteral("Copiarinformaestcnicas1"),
                                                  QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) {
        Copiarinformaestcnicas1Click(sender);
    };
    Fechar1 = PopupMenu1->AddItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                  QKeySequence(Qt::Key_Return));
    // Shares the handler of the OK button, so the menu entry and the button end the window with
    // the same modal result.
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    PopupMenu1->AttachTo(Memo1);
}

void TF_Erro::FormShow(QObject*) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // The memo is the window's only control that takes the focus; its menu's
    // Enter shortcut works while it has it.
    Memo1->setFocus();
}

int TF_Erro::ShowWindowModal(ui::Form& window) {
    return window.ShowModal();
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString texto = QString::fromUtf8(E.what());
    // The match is case-sensitive and looks anywhere in the text: "erro CTB_ONLINE 7" goes to the
    // list, "ctb_online" to the ordinary wording. On the list route sMensagemTecnica and the memo
    // keep what an earlier error left there.
    if (texto.contains(QLatin1String("CTB_ONLINE"))) {
        ProcessarInconsistencias();
        return;
    }
    sMensagemTecnica = texto;
    auto q = host::moduleQuery(errorwindow::errorWordingSql());
    q->ParamByName("1").SetAsString(texto);
    q->Open();
    Memo1->setPlainText(q->FieldByName("mensagem").AsString());
    ShowWindowModal(*this);
}

void TF_Erro::ProcessarInconsistencias() {
    // Must run before the window is created, because creating it already opens the query on the
    // recorded rows.
    execBlock(errorwindow::recordInconsistenciesSql());
    // The recorded rows must never outlive this error: the window goes and
    // the table is emptied whatever happens while it is prepared or shown.
    const auto releaseAndClear = [] {
        // The global is emptied before the window is freed, so it never points to a window being
        // destroyed. When creating the window failed, the global is still null and just the table
        // is cleared.
        if (TF_ProcessarContabilizacaoInconsistencia* janela =
                std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr))
            janela->Free();
        execBlock(errorwindow::clearInconsistenciesSql());
    };
    try {
        F_ProcessarContabilizacaoInconsistencia =
            ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(this);
        db::Query& q = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // The query is already open from the window's creation, and Open on an open dataset
        // fetches nothing new; hence the Close before it.
        q.Close();
        q.Open();
        if (!q.IsEmpty()) ShowWindowModal(*F_ProcessarContabilizacaoInconsistencia);
    } catch (...) {
        releaseAndClear();
        throw;
    }
    releaseAndClear();
}

void TF_Erro::SpeedButton1Click(QObject*) {
    SetModalResult(ui::mrOk);
}

QString TF_Erro::InformacoesTecnicas() const {
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"),
                             sMensagemTecnica};
    QString texto;
    // Each of the five lines gets its own line break, the last one too. With "A" in the memo and
    // "B" as raw text the result is the first heading, A, an empty line, the second heading and B.
    for (const QString& linha : linhas) texto += linha + QLatin1Char('\n');
    return texto;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    QGuiApplication::clipboard()->setText(InformacoesTecnicas());
}
