#pragma once
// TF_PesquisaGlobal: the older row-picking dialog (426 x 336, centred). The
// caller prepares the dialog's Query itself: closes it, puts its own
// statement in (with a parameter named WordSearch when it wants the search
// panel), sets ResultField and WordSearch, and calls Open. The search puts
// an upper-case LIKE pattern into WordSearch ("Conteúdo", "Iniciado por",
// "Finalizado por"); a title click orders by the column, ascending and
// descending in turn. GetResults reads every column of the row last picked.
//
// One instance, F_PesquisaGlobal, lives from the module's load to LibExit.

#include "framework/C_Pesquisa.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TF_PesquisaGlobal : public TCF_Pesquisa {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_PesquisaGlobal")
public:
    explicit TF_PesquisaGlobal(QObject* owner = nullptr);

    int ResultField = 1;      // 1-based column whose value Open returns
    bool WordSearch = false;  // show the search panel and fill the parameter WordSearch

    // Shows the caller's statement; with OK returns the value of column
    // ResultField of the current row and keeps every column for
    // GetResults; otherwise Null, and the previous results stay. The query
    // is closed when Open returns.
    db::Value Open();
    // Column `index` (1-based) of the row picked by the last Open that ended with OK.
    db::Value GetResults(int index) const;

    // ---- components of the search panel ----
    ui::Component<QLabel> Label1{this};                 // "Modo de Pesquisa:"
    ui::Component<QRadioButton> RadioConteudo{this};    // "Conteúdo", selected at start
    ui::Component<QRadioButton> RadioIniciado{this};    // "Iniciado por"
    ui::Component<QRadioButton> RadioFinalizado{this};  // "Finalizado por"
    ui::Component<QLineEdit> Word_Search{this};
    ui::Component<ui::SpeedButton> B_Pesquisa{this};  // "&Pesquisar"
    ui::Component<ui::MenuItem> Pesquisar2{this};     // "&Localizar", Enter, of the search panel

    // ---- handlers ----
    void Pesquisar1Click(QObject* Sender) override;  // clicks B_Pesquisa
    void Pesquisar2Click(QObject* Sender);           // clicks B_Pesquisa
    void B_PesquisaClick(QObject* Sender);           // the search
    // Orders by the column, the other way round when it already orders
    // ascending by it. A statement that does not open: "Erro no filtro!",
    // and the previous statement opens again.
    void DBGrid1TitleClick(const ui::DBGridColumn& Column) override;

protected:
    void BuildComponents() override;
    void FormShow(QObject* Sender) override;

private:
    // Puts the search text into WordSearch as the selected mode's pattern.
    void setSearchPattern();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
