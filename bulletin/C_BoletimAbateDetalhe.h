#pragma once
// TCF_BoletimAbateDetalhe: the layout of the bulletin detail editor. Under
// the toolbar ("&Grava" and "&Sair"; the base's "&Novo" and its entry, and
// the entry "&Grava", are hidden and disabled: a bulletin is never created
// here) the two lists of credit certificates side by side, each with its
// column of buttons and its pop-up menu, and below them the cattle movement
// statement ("Demonstrativo da Movimentação do Gado"): A carried in, B
// entries, C = A + B, D exits, C - D carried to the next bulletin.
// TF_BoletimAbateDetalhe binds the controls and gives them their behaviour.

#include "framework/C_DetailGrid5.h"

class QGroupBox;
class QLabel;
namespace ui {
class DBEdit;
class DBGrid;
class DBText;
}  // namespace ui

class TCF_BoletimAbateDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCF_BoletimAbateDetalhe")
public:
    explicit TCF_BoletimAbateDetalhe(QObject* owner = nullptr);

    ui::Component<ui::Panel> Panel_Certificados{this};
    ui::Component<QLabel> Label_CertificadoII{this};  // "Crédito Utilizado (II)"
    ui::Component<QLabel> Label_CertificadoIV{this};  // "Crédito a Utilizar na Conta Gráfica (IV)"
    ui::Component<ui::DBGrid> DBGrid1{this};          // the II certificates
    ui::Component<ui::DBGrid> DBGrid2{this};          // the IV certificates
    ui::Component<ui::SpeedButton> SpeedButton4{this};  // II: "Inclui Acerto"
    ui::Component<ui::SpeedButton> SpeedButton5{this};  // II: "Altera Acerto"
    ui::Component<ui::SpeedButton> SpeedButton6{this};  // II: "Exclui Acerto"
    ui::Component<ui::SpeedButton> SpeedButton2{this};  // IV: "Inclui Acerto"
    ui::Component<ui::SpeedButton> SpeedButton3{this};  // IV: "Altera Acerto"
    ui::Component<ui::SpeedButton> SpeedButton7{this};  // IV: "Exclui Acerto"
    // The right grid's menu; the left grid has the base's PopupMenu2.
    ui::Component<ui::PopupMenu> PopupMenu3{this};
    ui::Component<ui::MenuItem> Adiciona2{this};
    ui::Component<ui::MenuItem> Modifica2{this};
    ui::Component<ui::MenuItem> Exclui2{this};

    ui::Component<ui::Panel> Panel_Movimentacao{this};
    ui::Component<QLabel> Label_Movimentacao{this};  // "Demonstrativo da Movimentação do Gado"
    ui::Component<QGroupBox> GroupBox_Anterior{this};
    ui::Component<QGroupBox> GroupBox_Entradas{this};  // "Entradas: "
    ui::Component<QGroupBox> GroupBox_Saidas{this};    // "Saídas: "
    ui::Component<QGroupBox> GroupBox_Saldo{this};
    // Figures: "-" until worked out, then the number formatted "0".
    ui::Component<QLabel> lblSaldoAnterior{this};       // the previous bulletin's NUMERO
    ui::Component<QLabel> lblQuantidadeAnterior{this};  // A
    ui::Component<QLabel> lblEntradaMesmaUF{this};
    ui::Component<QLabel> lblEntradaOutrasUF{this};
    ui::Component<QLabel> lblEntradaSoma{this};      // B
    ui::Component<QLabel> lblEntradaSubtotal{this};  // C
    ui::Component<QLabel> lblSaidaAbates{this};
    ui::Component<QLabel> lblSaidasSoma{this};  // D
    ui::Component<ui::DBEdit> DBEdit1{this};    // "Saídas em Pé": QTDE_SAIDA_EMPE
    ui::Component<ui::DBEdit> DBEdit2{this};    // DESCRICAO_SAIDA1, upper case
    ui::Component<ui::DBEdit> DBEdit3{this};    // QUANTIDADE_SAIDA1
    ui::Component<ui::DBEdit> DBEdit4{this};    // DESCRICAO_SAIDA2, upper case
    ui::Component<ui::DBEdit> DBEdit5{this};    // QUANTIDADE_SAIDA2
    ui::Component<ui::DBText> DBText1{this};    // C - D: SALDO_PROXIMO_BOLETIM
    // Under the balance, shown only when the balance worked out from the
    // day's data differs from the one the bulletin has stored.
    ui::Component<QLabel> lblSaldoRecalculado{this};

    // Every figure label back to its design text "-".
    void ResetFigures();

protected:
    void BuildComponents() override;

private:
    void buildCertificates();
    void buildMovement();
    QList<QLabel*> figures_;
};
