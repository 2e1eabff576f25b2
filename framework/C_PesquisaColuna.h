#pragma once
// TCF_PesquisaColuna: the design that TF_PesquisaGlobal5 and
// TF_PesquisaGlobal2 share. Open wraps the caller's SELECT as an inline view
// behind the statement markers; the search panel narrows the rows by one
// column (ComboBox1), an operator (ComboBox2), a value (Word_Search) and a
// letter-case mode; a title click orders by its column, ascending. The
// search keeps the order and the order keeps the search.
//
// The value typed reaches the database only as a bound parameter and the
// column only as one of the statement's own fields (framework/LookupSearch.h).
// The column box, operator box, case mode and search text stay as the user
// left them from one use to the next.

#include "framework/C_Pesquisa.h"
#include "framework/LookupSearch.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// With or without the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TCF_PesquisaColuna : public TCF_Pesquisa {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCF_PesquisaColuna")
public:
    // ---- components of the search panel ----
    ui::Component<QComboBox> ComboBox1{this};  // the statement's column names
    ui::Component<QComboBox> ComboBox2{this};  // the operators
    ui::Component<QLineEdit> Word_Search{this};
    ui::Component<QRadioButton> RadioMaiuscula{this};  // "&Maiúsculas", selected at start
    ui::Component<QRadioButton> RadioMinuscula{this};  // "Mi&núsculas"
    ui::Component<QRadioButton> RadioIdentico{this};   // "&Idêntico"

    // The predicate for an operator and a value: its SQL text, with the
    // value as the bound parameter, and the value to bind.
    lookup::SearchPredicate Predicado(const QString& operador, const QString& valor) const;

    // Orders by the clicked column, ascending.
    void DBGrid1TitleClick(const ui::DBGridColumn& Column) override;

    int Tag = 0;  // 1 while the search panel is offered

protected:
    // `operators` in the order of the operator box.
    TCF_PesquisaColuna(QObject* owner, const QString& searchCaption, const QStringList& operators);
    void BuildComponents() override;

    // Open of both dialogs: the query's statement wrapped around `sql`
    // (ordered by orderField when given) and opened; with pgWordSearch the
    // search panel shows, the column box gets the query's columns and item
    // defaultField - 1 (with dropRowid the last column named ROWID leaves
    // the list afterwards), the operator box item defaultOperator - 1. Then
    // the user picks (TCF_Pesquisa::pick).
    db::Value openAndPick(const QString& sql, int resultField, int defaultField,
                          int defaultOperator, pgStyle style, const QString& orderField,
                          bool dropRowid);
    // The search's common steps: the condition from the panel replaces the
    // previous one and the query opens again, with the hourglass shown.
    void runSearch();

    // Lays the search panel out below the toolbar, with `rowEnd` (a
    // dialog's own button) at the end of the search row, and the grid below.
    void layOutPanel(QWidget* rowEnd = nullptr);

private:
    void offerSearch(int defaultField, int defaultOperator, bool dropRowid);
    lookup::CaseMode caseMode() const;
    QStringList operators_;  // the operator box's items
    QStringList columns_;    // the statement's fields, as Open found them
};
