#pragma once
// TF_PesquisaGlobal2: the row-picking dialog of the shared design
// (TCF_PesquisaColuna) without an initial order, without hiding a ROWID
// column and without picking a single hit by itself; 705 x 440, centred.
// Its search button "&Pesquisar" sits on the search panel and is always
// enabled; Enter anywhere on the panel runs the search (Localizar1).
//
// One instance, F_PesquisaGlobal2, lives from the module's load to LibExit.

#include "framework/C_PesquisaColuna.h"

class TF_PesquisaGlobal2 : public TCF_PesquisaColuna {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_PesquisaGlobal2")
public:
    explicit TF_PesquisaGlobal2(QObject* owner = nullptr);

    // As TF_PesquisaGlobal5::Open, without an initial order.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style);

    // ---- components ----
    ui::Component<ui::SpeedButton> B_Pesquisa{this};  // "&Pesquisar", on the search panel
    ui::Component<ui::MenuItem> Localizar1{this};     // "&Localizar", Enter, of the search panel

    // ---- handlers ----
    void Pesquisar1Click(QObject* Sender) override;  // clicks B_Pesquisa
    void Localizar1Click(QObject* Sender);  // clicks B_Pesquisa, then the grid takes the focus
    void B_PesquisaClick(QObject* Sender);  // the search

protected:
    void BuildComponents() override;
    void FormShow(QObject* Sender) override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
