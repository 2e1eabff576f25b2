#pragma once
// TF_PesquisaGlobal5: the richest row-picking dialog ("Pesquisa ", 540 x
// 438). A caller hands Open a SELECT and gets back a value of the row the
// user picks, or Null. Over the shared design (TCF_PesquisaColuna) it adds
// an initial order, the toolbar button "&Localizar" (enabled only while the
// search box holds text), Enter in the search box running the search
// (PopupMenu2's Localizar1), a column named ROWID hidden from the grid and
// the column box, and a search with a single hit picking that row at once.
//
// One instance, F_PesquisaGlobal5, lives from the module's load to LibExit.

#include "framework/C_PesquisaColuna.h"

class TF_PesquisaGlobal5 : public TCF_PesquisaColuna {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_PesquisaGlobal5")
public:
    explicit TF_PesquisaGlobal5(QObject* owner = nullptr);

    // Shows the rows of SQL (valid inside parentheses) and returns the value
    // of column ResultField (1-based) of the row picked with OK, else Null.
    // DefaultField and DefaultOperator (1-based) preselect the column and the
    // operator of the search; OrderField names a column for the initial
    // order (empty: none). The query is closed when Open returns.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const QString& OrderField);

    // ---- components ----
    ui::Component<ui::Panel> Panel_Separator_2{this};  // divider before B_Localiza
    ui::Component<ui::SpeedButton> B_Localiza{this};   // "&Localizar", hint "Localiza um registro"
    ui::Component<ui::MenuItem> Localizar1{this};      // "Localizar", Enter, of the search box

    // ---- handlers ----
    void Pesquisar1Click(QObject* Sender) override;  // clicks B_Localiza
    void Localizar1Click(QObject* Sender);  // clicks B_Localiza, then the grid takes the focus
    void Word_SearchChange(QObject* Sender);
    // The search; exactly one row picks it (B_OK), two or more end silently
    // on the first row.
    void B_LocalizaClick(QObject* Sender);
    void QueryAfterOpen(db::Query& DataSet);  // hides the ROWID column

protected:
    void BuildComponents() override;
    void FormShow(QObject* Sender) override;

private:
    void hideRowidColumns();
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
