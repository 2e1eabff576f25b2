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

    ui::Panel* Panel_Certificados = nullptr;
    QLabel* Label_CertificadoII = nullptr;    // "Crédito Utilizado (II)"
    QLabel* Label_CertificadoIV = nullptr;    // "Crédito a Utilizar na Conta Gráfica (IV)"
    ui::DBGrid* DBGrid1 = nullptr;            // the II certificates
    ui::DBGrid* DBGrid2 = nullptr;            // the IV certificates
    ui::SpeedButton* SpeedButton4 = nullptr;  // II: "Inclui Acerto"
    ui::SpeedButton* SpeedButton5 = nullptr;  // II: "Altera Acerto"
    ui::SpeedButton* SpeedButton6 = nullptr;  // II: "Exclui Acerto"
    ui::SpeedButton* SpeedButton2 = nullptr;  // IV: "Inclui Acerto"
    ui::SpeedButton* SpeedButton3 = nullptr;  // IV: "Altera Acerto"
    ui::SpeedButton* SpeedButton7 = nullptr;  // IV: "Exclui Acerto"
    // The right grid's menu; the left grid has the base's PopupMenu2.
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Adiciona2 = nullptr;
    ui::MenuItem* Modifica2 = nullptr;
    ui::MenuItem* Exclui2 = nullptr;

    ui::Panel* Panel_Movimentacao = nullptr;
    QLabel* Label_Movimentacao = nullptr;  // "Demonstrativo da Movimentação do Gado"
    QGroupBox* GroupBox_Anterior = nullptr;
    QGroupBox* GroupBox_Entradas = nullptr;  // "Entradas: "
    QGroupBox* GroupBox_Saidas = nullptr;    // "Saídas: "
    QGroupBox* GroupBox_Saldo = nullptr;
    // Figures: "-" until worked out, then the number formatted "0".
    QLabel* lblSaldoAnterior = nullptr;       // the previous bulletin's NUMERO
    QLabel* lblQuantidadeAnterior = nullptr;  // A
    QLabel* lblEntradaMesmaUF = nullptr;
    QLabel* lblEntradaOutrasUF = nullptr;
    QLabel* lblEntradaSoma = nullptr;      // B
    QLabel* lblEntradaSubtotal = nullptr;  // C
    QLabel* lblSaidaAbates = nullptr;
    QLabel* lblSaidasSoma = nullptr;  // D
    ui::DBEdit* DBEdit1 = nullptr;    // "Saídas em Pé": QTDE_SAIDA_EMPE
    ui::DBEdit* DBEdit2 = nullptr;    // DESCRICAO_SAIDA1, upper case
    ui::DBEdit* DBEdit3 = nullptr;    // QUANTIDADE_SAIDA1
    ui::DBEdit* DBEdit4 = nullptr;    // DESCRICAO_SAIDA2, upper case
    ui::DBEdit* DBEdit5 = nullptr;    // QUANTIDADE_SAIDA2
    ui::DBText* DBText1 = nullptr;    // C - D: SALDO_PROXIMO_BOLETIM
    // Under the balance, shown only when the balance worked out from the
    // day's data differs from the one the bulletin has stored.
    QLabel* lblSaldoRecalculado = nullptr;

    // Every figure label back to its design text "-".
    void ResetFigures();

private:
    void buildCertificates();
    void buildMovement();
    QList<QLabel*> figures_;
};
