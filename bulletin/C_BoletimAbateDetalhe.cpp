/*
 * Builds the detail editor's controls in two stacked panels, certificates on top and the cattle
 * movement below, and stores each one that is used later in a named field. Nothing is bound to
 * data or given a click handler here; that is left to the derived window. The movement figures
 * made by one helper are also gathered in figures_, the list through which ResetFigures returns
 * them to "-".
 */
#include "bulletin/C_BoletimAbateDetalhe.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

const QColor kNavy(0, 0, 128);

// Works on a copy of the widget's font, because font() gives read access only; family and size
// stay as they were.
void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Sizes the label to its text in the font it has now, so a caller that changes the font afterwards
// has to call adjustSize again.
QLabel* newLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The certificates' columns: number and value right-aligned, state centred.
void addCertificateColumns(ui::DBGrid* grid) {
    // The order of the entries is the order of the grid's columns. Titles are read as UTF-8
    // because of the accent in "Crédito"; the field names are plain ASCII.
    const struct {
        const char* field;
        const char* title;
        int width;
        Qt::Alignment alignment;
    } columns[] = {
        {"NUMERO_CERTIFICADO", "Certificado", 90, Qt::AlignRight},
        {"UF", "U.F.", 50, Qt::AlignHCenter},
        {"VALOR_CREDITO", "Valor do Crédito", 140, Qt::AlignRight},
    };
    for (const auto& c : columns) {
        ui::GridColumn column;
        column.FieldName = QString::fromLatin1(c.field);
        column.Title = QString::fromUtf8(c.title);
        column.Width = c.width;
        column.Alignment = c.alignment | Qt::AlignVCenter;
        grid->Model()->AddColumn(column);
    }
    // The grid only lists the certificates; adding, changing and removing go through the buttons
    // and the pop-up menu beside it.
    grid->SetReadOnly(true);
}

}  // namespace

TCF_BoletimAbateDetalhe::TCF_BoletimAbateDetalhe(QObject* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_BoletimAbateDetalhe"));
    SetCaption(QStringLiteral("Detalhes Boletim Abate"));
    setFixedSize(712, 481);
}

void TCF_BoletimAbateDetalhe::BuildComponents() {
    // The base has to run first, since B_Novo, Novo1 and Grava1, changed just below, are its
    // controls.
    TF_DetailGrid5::BuildComponents();
    // A bulletin is created only by the database package, never here.
    B_Novo->SetVisible(false);
    B_Novo->SetEnabled(false);
    Novo1->SetVisible(false);
    Novo1->SetEnabled(false);
    Grava1->SetVisible(false);
    Grava1->SetEnabled(false);
    // The certificates panel docks at the top with a fixed height and the movement panel fills the
    // rest, so they are built in this order. DBGrid1 also has to exist before it becomes the first
    // tab field.
    buildCertificates();
    buildMovement();
    FirstTabField = DBGrid1;
}

void TCF_BoletimAbateDetalhe::buildCertificates() {
    Panel_Certificados = new ui::Panel(this, QStringLiteral("Panel_Certificados"));
    Panel_Certificados->SetAlign(ui::Align::Top, 178);

    // One side of the panel as data. The Component pointers address the window's own fields, so
    // the loop below can fill the named members for both sides with the same code.
    struct Side {
        ui::Component<QLabel>* heading;
        const char* headingName;
        const char* headingText;
        ui::Component<ui::DBGrid>* grid;
        const char* gridName;
        ui::Component<ui::SpeedButton>* buttons[3];
        const char* buttonNames[3];
        int left;
    };
    // Buttons are listed as include, change, exclude, matching captions and hints by index; on the
    // IV side that means SpeedButton2, 3 and 7. A button put in another position would get the
    // wrong caption.
    const Side sides[] = {
        {&Label_CertificadoII,
         "Label_CertificadoII",
         "Crédito Utilizado (II)",
         &DBGrid1,
         "DBGrid1",
         {&SpeedButton4, &SpeedButton5, &SpeedButton6},
         {"SpeedButton4", "SpeedButton5", "SpeedButton6"},
         8},
        {&Label_CertificadoIV,
         "Label_CertificadoIV",
         "Crédito a Utilizar na Conta Gráfica (IV)",
         &DBGrid2,
         "DBGrid2",
         {&SpeedButton2, &SpeedButton3, &SpeedButton7},
         {"SpeedButton2", "SpeedButton3", "SpeedButton7"},
         362},
    };
    // Each side's buttons answer Alt+letters of their own (the words are the
    // same on both sides).
    const char* captions[2][3] = {{"&Inclui", "&Altera", "&Exclui"},
                                  {"In&clui", "Al&tera", "Excl&ui"}};
    const char* hints[] = {"Inclui Acerto", "Altera Acerto", "Exclui Acerto"};
    for (const Side& s : sides) {
        // The index comes from the element's address, which works only while s is a reference into
        // sides; a copy would give a meaningless difference.
        const int side = int(&s - sides);
        QLabel* heading = newLabel(Panel_Certificados, QString::fromUtf8(s.headingText), s.left, 6);
        heading->setObjectName(QString::fromLatin1(s.headingName));
        setBold(heading);
        // newLabel measured the text in the normal weight, so the bold heading is measured again
        // or its end could be cut off.
        heading->adjustSize();
        *s.heading = heading;

        auto* grid = new ui::DBGrid(Panel_Certificados);
        grid->setObjectName(QString::fromLatin1(s.gridName));
        grid->setGeometry(s.left, 22, 300, 148);
        addCertificateColumns(grid);
        *s.grid = grid;

        for (int i = 0; i < 3; ++i) {
            auto* b = new ui::SpeedButton(QString::fromLatin1(s.buttonNames[i]),
                                          QString::fromLatin1(captions[side][i]),
                                          QString::fromLatin1(hints[i]), Panel_Certificados);
            b->setFixedSize(44, 26);
            // The buttons stand 2 pixels right of the 300-wide grid, one every 30 pixels: tops at
            // 22, 52 and 82, each 26 high with a gap of 4. On the right side they span 664 to 708,
            // just inside the window's width of 712.
            b->move(s.left + 302, 22 + i * 30);
            *s.buttons[i] = b;
        }
    }

    // Menus are attached after the loop because the grids do not exist before it. The left grid
    // takes the menu inherited from the base, the right one a menu made here.
    ui::SetPopupMenu(DBGrid1, PopupMenu2);
    const GridMenu right = AddGridMenu(QStringLiteral("PopupMenu3"), 2);
    PopupMenu3 = right.Menu;
    Adiciona2 = right.Adiciona;
    Modifica2 = right.Modifica;
    Exclui2 = right.Exclui;
    ui::SetPopupMenu(DBGrid2, PopupMenu3);
}

// Places everything at fixed coordinates inside the panel; the boxes on the right share the same
// left edge and figure column, so their numbers line up.
void TCF_BoletimAbateDetalhe::buildMovement() {
    Panel_Movimentacao = new ui::Panel(this, QStringLiteral("Panel_Movimentacao"));
    Panel_Movimentacao->SetAlign(ui::Align::Client);
    Label_Movimentacao =
        newLabel(Panel_Movimentacao, QStringLiteral("Demonstrativo da Movimentação do Gado"), 8, 4);
    Label_Movimentacao->setObjectName(QStringLiteral("Label_Movimentacao"));
    setBold(Label_Movimentacao);
    Label_Movimentacao->adjustSize();

    const auto box = [this](const char* name, const QString& title, const QRect& r) {
        auto* g = new QGroupBox(title, Panel_Movimentacao);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(r);
        return g;
    };
    GroupBox_Anterior = box("GroupBox_Anterior", QString(), QRect(8, 22, 340, 64));
    GroupBox_Entradas =
        box("GroupBox_Entradas", QStringLiteral("Entradas: "), QRect(8, 90, 340, 112));
    GroupBox_Saidas = box("GroupBox_Saidas", QStringLiteral("Saídas: "), QRect(356, 22, 348, 146));
    GroupBox_Saldo = box("GroupBox_Saldo", QString(), QRect(356, 172, 348, 30));

    // A row of a box: its caption at the left, its figure right-aligned at the right.
    const int figureLeft = 240, figureWidth = 90;
    // Returns the figure's label, not the caption's. The figure starts 2 pixels above the caption:
    // for "Quantidade (A)" at 40 it covers 38 to 55. Red marks A, C, D and the final balance,
    // while B stays navy.
    const auto figure = [&](QGroupBox* parent, const char* name, const QString& caption, int y,
                            const QColor& colour) {
        if (!caption.isEmpty()) newLabel(parent, caption, 10, y);
        auto* l = new QLabel(QStringLiteral("-"), parent);
        l->setObjectName(QString::fromLatin1(name));
        setBold(l);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(figureLeft, y - 2, figureWidth, 17);
        // Joining this list is what makes a label part of ResetFigures; a figure created without
        // this helper would keep its old number after a reset.
        figures_ << l;
        return l;
    };
    lblSaldoAnterior = figure(GroupBox_Anterior, "lblSaldoAnterior",
                              QStringLiteral("Saldo do Boletim Anterior"), 18, kNavy);
    lblQuantidadeAnterior = figure(GroupBox_Anterior, "lblQuantidadeAnterior",
                                   QStringLiteral("Quantidade (A)"), 40, Qt::red);

    lblEntradaMesmaUF =
        figure(GroupBox_Entradas, "lblEntradaMesmaUF", QStringLiteral("Deste Estado"), 20, kNavy);
    lblEntradaOutrasUF = figure(GroupBox_Entradas, "lblEntradaOutrasUF",
                                QStringLiteral("De Outra Unidade da Federação"), 42, kNavy);
    lblEntradaSoma =
        figure(GroupBox_Entradas, "lblEntradaSoma", QStringLiteral("Soma (B)"), 64, kNavy);
    lblEntradaSubtotal = figure(GroupBox_Entradas, "lblEntradaSubtotal",
                                QStringLiteral("Subtotal (C) = A + B"), 86, Qt::red);

    lblSaidaAbates =
        figure(GroupBox_Saidas, "lblSaidaAbates", QStringLiteral("Abates"), 20, Qt::blue);
    newLabel(GroupBox_Saidas, QStringLiteral("Saídas em Pé"), 10, 44);
    const auto edit = [&](const char* name, const QRect& r) {
        auto* e = new ui::DBEdit(GroupBox_Saidas);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        return e;
    };
    // The first exit has a fixed caption and only a quantity; the next two rows pair a free
    // description on the left with its quantity in the figure column.
    DBEdit1 = edit("DBEdit1", QRect(figureLeft, 40, figureWidth, 21));
    DBEdit2 = edit("DBEdit2", QRect(10, 66, 220, 21));
    DBEdit3 = edit("DBEdit3", QRect(figureLeft, 66, figureWidth, 21));
    DBEdit4 = edit("DBEdit4", QRect(10, 92, 220, 21));
    DBEdit5 = edit("DBEdit5", QRect(figureLeft, 92, figureWidth, 21));
    // get() puts plain pointers in the list, so the Component holders themselves are not copied.
    for (ui::DBEdit* e : {DBEdit1.get(), DBEdit3.get(), DBEdit5.get()})
        e->setAlignment(Qt::AlignRight);
    DBEdit2->SetCharCase(ui::CharCase::Upper);
    DBEdit4->SetCharCase(ui::CharCase::Upper);
    lblSaidasSoma =
        figure(GroupBox_Saidas, "lblSaidasSoma", QStringLiteral("Soma (D)"), 122, Qt::red);

    newLabel(GroupBox_Saldo, QStringLiteral("Saldo para o próximo boletim (C - D)"), 10, 8);
    // This balance is a data-bound text rather than a computed label, so it is built apart from
    // the figure helper and stays out of figures_.
    DBText1 = new ui::DBText(GroupBox_Saldo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    setBold(DBText1);
    QPalette p = DBText1->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    DBText1->setPalette(p);
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText1->setGeometry(figureLeft, 6, figureWidth, 17);

    // Parented to the panel, not to the balance box, which is only 30 high. It sits 4 pixels below
    // that box, at 172 + 30 + 4 = 206, with 52 pixels for wrapped text.
    lblSaldoRecalculado = new QLabel(GroupBox_Saldo->parentWidget());
    lblSaldoRecalculado->setObjectName(QStringLiteral("lblSaldoRecalculado"));
    lblSaldoRecalculado->setWordWrap(true);
    lblSaldoRecalculado->setGeometry(GroupBox_Saldo->x(),
                                     GroupBox_Saldo->y() + GroupBox_Saldo->height() + 4,
                                     GroupBox_Saldo->width(), 52);
    // An explicit hide keeps the label hidden when the window is shown, until something shows it
    // on purpose.
    lblSaldoRecalculado->hide();
}

// Changes the text only, leaving colour and weight alone. The bound balance and the
// recalculated-balance note are not touched, so a caller has to hide that note itself.
void TCF_BoletimAbateDetalhe::ResetFigures() {
    for (QLabel* l : figures_) l->setText(QStringLiteral("-"));
}
