/*
 * Adds a search button inside the panel to the shared column search and offers "Contendo" as the
 * first operator. The button, the F3 entry and the panel's Enter entry all end in runSearch, and
 * the user always confirms the row afterwards, even a single hit.
 */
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
// The same operators as the richest dialog's, "Contendo" first.
QStringList operatorsContainingFirst() {
    QStringList operators = lookup::searchOperators();
    // The other operators keep their order: A, Contendo, B becomes Contendo, A, B. DefaultOperator
    // counts in this new order, so 1 means "Contendo". The name must be in the list, as move needs
    // a valid index.
    operators.move(operators.indexOf(QStringLiteral("Contendo")), 0);
    return operators;
}
}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* owner)
    : TCF_PesquisaColuna(owner, QStringLiteral("&Pesquisar"), operatorsContainingFirst()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    SetKeyPreview(true);
    centredOnScreen_ = true;
}

void TF_PesquisaGlobal2::BuildComponents() {
    TCF_PesquisaColuna::BuildComponents();
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);

    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                     QString(), Panel1);
    B_Pesquisa->setFixedSize(75, 22);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    // The button must exist by now, because it is placed at the end of the search row.
    layOutPanel(B_Pesquisa);

    Localizar1 =
        addSearchAreaEntry(Panel1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                           [this](QObject* s) { Localizar1Click(s); });
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    return openAndPick(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), false);
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*) {
    B_Pesquisa->Click();
    // Leaving the panel gives Enter back to OK1, so a second Enter picks the current row.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
    runSearch();
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Tag == 1 && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        // The text of the last use is still there; selected, it is replaced by the first key
        // typed.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
