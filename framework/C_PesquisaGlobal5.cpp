/*
 * Adds a search button on the toolbar to the shared column search and closes the dialog by itself
 * when a search finds exactly one row. ROWID columns stay in the query but are hidden in the grid,
 * and Open also asks for ROWID to be dropped from the column box. The search button follows the
 * text box and is enabled only while there is text in it.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* owner)
    : TCF_PesquisaColuna(owner, QStringLiteral("&Localizar"), lookup::searchOperators()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
}

void TF_PesquisaGlobal5::BuildComponents() {
    TCF_PesquisaColuna::BuildComponents();
    Panel_Separator_2 = ToolBar1->AddSeparator(QStringLiteral("Panel_Separator_2"), 8);
    B_Localiza = new ui::SpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"), ToolBar1);
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    // Matches the empty text box; from then on textChanged keeps the two in step.
    B_Localiza->SetEnabled(false);
    ToolBar1->Add(B_Localiza);

    layOutPanel();
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });

    // Only the text box is the search area here, so Enter in the column or operator box still
    // picks the row.
    Localizar1 =
        addSearchAreaEntry(Word_Search, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                           [this](QObject* s) { Localizar1Click(s); });

    Query->AfterOpen = [this](db::Query& q) { QueryAfterOpen(q); };
    // A grid that reloads its rows shows every column again.
    connect(DBGrid1->Model(), &QAbstractItemModel::modelReset, this,
            &TF_PesquisaGlobal5::hideRowidColumns);
    Word_Search->setFocus();
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const QString& OrderField) {
    B_Localiza->SetVisible(Style == pgWordSearch);
    return openAndPick(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, true);
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) {
    B_Localiza->Click();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*) {
    B_Localiza->Click();
    // Reached when the click returns normally; an Abort coming out of it skips this line and
    // leaves the focus in the text box.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) {
    B_Localiza->SetEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    runSearch();
    if (Query->IsEmpty()) return;
    // Stepping once past the first row tells one hit from several without counting them. No rows:
    // the dialog stays open. One row: Next reaches the end and B_OK accepts it. Two or more: back
    // to the first row, and Abort ends the click before B_OK.
    Query->First();
    Query->Next();
    if (!Query->Eof()) {
        // Several rows: the user chooses among them, the focus stays where it is.
        Query->First();
        throw db::Abort();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Query&) {
    hideRowidColumns();
}

void TF_PesquisaGlobal5::hideRowidColumns() {
    // Sets every column either way, so one hidden for an earlier statement is shown again when the
    // new statement has another field at that index.
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        DBGrid1->setColumnHidden(i, DBGrid1->ColumnDef(i).FieldName.toUpper() == u"ROWID");
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
