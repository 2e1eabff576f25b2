#include "framework/C_PesquisaGlobal2.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {
const QStringList& operatorsContainingFirst() {
    static const QStringList operators{
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return operators;
}
}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* owner)
    : TCF_PesquisaColuna(owner, QStringLiteral("&Pesquisar"), operatorsContainingFirst()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    SetKeyPreview(true);
    centredOnScreen_ = true;
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);

    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                     QString(), Panel1);
    B_Pesquisa->setFixedSize(75, 22);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    layOutPanel(B_Pesquisa);

    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return));
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    ui::SetPopupMenu(Panel1, PopupMenu2);
    setSearchArea(Panel1);
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    openStatement(SQL, QString());
    const bool searching = Style == pgWordSearch;
    Panel1->setVisible(searching);
    Pesquisar1->SetEnabled(searching);
    if (searching) offerSearch(DefaultField, DefaultOperator, false);
    Tag = searching ? 1 : 0;
    return pick(ResultField);
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*) {
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
    runSearch();
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Tag == 1 && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
