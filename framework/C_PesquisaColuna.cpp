/*
 * Opens a caller's SELECT in a wrapped form and lets the user narrow and order its rows before
 * picking one. openAndPick sets the statement, records its field names, prepares the search panel
 * and hands over to pick. While the dialog is up, runSearch and the title click each rework the
 * SQL already in Query, so each builds on what the other left there. Derived dialogs must call
 * layOutPanel after BuildComponents has made the widgets.
 */
#include "framework/C_PesquisaColuna.h"

#include "framework/TitleSort.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panels.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

TCF_PesquisaColuna::TCF_PesquisaColuna(QObject* owner, const QString& searchCaption,
                                       const QStringList& operators)
    : TCF_Pesquisa(owner, searchCaption), operators_(operators) {}

void TCF_PesquisaColuna::BuildComponents() {
    TCF_Pesquisa::BuildComponents();
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators_);
    ComboBox2->setMinimumWidth(90);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The three buttons have the same parent, which makes Qt treat them as one exclusive group:
    // checking another one clears this.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
}

void TCF_PesquisaColuna::layOutPanel(QWidget* rowEnd) {
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 6, 8, 4);
    rows->setSpacing(4);
    auto* search = new QHBoxLayout;
    search->addWidget(ComboBox1);
    search->addWidget(ComboBox2);
    search->addWidget(Word_Search, 1);
    if (rowEnd) search->addWidget(rowEnd);
    rows->addLayout(search);
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch(1);
    rows->addLayout(cases);
    // Measured only after both rows are filled, since the size hint comes from the layout's
    // contents.
    Panel1->setFixedHeight(Panel1->sizeHint().height());
    ui::setAlign(Panel1, ui::Align::Top);
    ui::setAlign(DBGrid1, ui::Align::Client);
}

lookup::SearchPredicate TCF_PesquisaColuna::Predicado(const QString& operador,
                                                      const QString& valor) const {
    return lookup::searchPredicate(operador, valor);
}

db::Value TCF_PesquisaColuna::openAndPick(const QString& sql, int resultField, int defaultField,
                                          int defaultOperator, pgStyle style,
                                          const QString& orderField, bool dropRowid) {
    Query->Close();
    Query->SetSQL(lookup::wrappedStatement(sql, orderField));
    Query->Open();
    // The names are known only once the query is open. They fill the column box and later let
    // runSearch build its column expression from the statement's own fields.
    columns_ = Query->FieldNames();
    const bool searching = style == pgWordSearch;
    Panel1->setVisible(searching);
    Pesquisar1->SetEnabled(searching);
    if (searching) offerSearch(defaultField, defaultOperator, dropRowid);
    // Set before pick shows the dialog, because the derived FormShow handlers read Tag to decide
    // where the focus goes.
    Tag = searching ? 1 : 0;
    return pick(resultField);
}

void TCF_PesquisaColuna::offerSearch(int defaultField, int defaultOperator, bool dropRowid) {
    ComboBox1->clear();
    ComboBox1->addItems(columns_);
    int rowid = -1;
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_.at(i).toUpper() == u"ROWID") rowid = i;
    // Selected before ROWID is removed, since defaultField counts the statement's columns
    // including it. With ROWID, CODE, NAME and defaultField 3, index 2 selects NAME; removing item
    // 0 then leaves NAME selected at index 1. A defaultField of 0 gives index -1, no selection.
    ComboBox1->setCurrentIndex(defaultField - 1);
    if (dropRowid && rowid >= 0) ComboBox1->removeItem(rowid);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

lookup::CaseMode TCF_PesquisaColuna::caseMode() const {
    if (RadioMinuscula->isChecked()) return lookup::CaseMode::Lower;
    if (RadioIdentico->isChecked()) return lookup::CaseMode::Identical;
    // Upper case is also the answer if neither of the other buttons is checked.
    return lookup::CaseMode::Upper;
}

void TCF_PesquisaColuna::runSearch() {
    ui::ScreenCursor::Set(ui::crHourGlass);
    // Puts the default cursor back even when the query throws on opening.
    struct DefaultCursorOnExit {
        ~DefaultCursorOnExit() { ui::ScreenCursor::Set(ui::crDefault); }
    } restore;
    const lookup::CaseMode mode = caseMode();
    // The same mode goes into the column expression and the value, so both sides of the comparison
    // are treated alike.
    const QString column = lookup::columnExpression(ComboBox1->currentText(), columns_, mode);
    const lookup::SearchPredicate predicate =
        Predicado(ComboBox2->currentText(), lookup::valueInCase(Word_Search->text(), mode));
    Query->SetSQL(lookup::withSearchCondition(Query->SQL(), column + u' ' + predicate.sql));
    // Bound after SetSQL, as the parameter belongs to the statement just set.
    Query->ParamByName(lookup::kSearchParam).SetAsString(predicate.value);
    Query->Open();
}

void TCF_PesquisaColuna::DBGrid1TitleClick(const ui::DBGridColumn& Column) {
    framework::sortQuery(*Query, framework::orderByLine(Column.FieldName()));
}
