#pragma once
// TF_Single_Form5: the base of the suite's windows that are neither lists
// nor record editors. Adds to TF_Global_Form5 the exit button B_Sair, the
// pop-up menu PopupMenu3 whose entry Sair1 (Escape) clicks B_Sair, a
// sizeable border with the system menu and minimise icons, black text, and
// key preview with the Enter-key rule (framework/EnterKeyRule.h: a data grid
// moves to its next column, a memo and a grid-suite view keep the key, any
// other control passes the focus on like Tab).
//
// Subclasses extend the handlers by running the base one first; giving
// B_Sair another click behaviour (B_Sair->OnClick or overriding B_SairClick)
// changes Sair1 and Escape too.

#include "framework/C_Global_Form5.h"

namespace ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_Single_Form5")
public:
    explicit TF_Single_Form5(QObject* owner = nullptr);

    // ---- components ----
    ui::SpeedButton* B_Sair = nullptr;  // "&Sair", hint "Fechar a tela"
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;  // "&Sair", Escape

    // ---- handlers ----
    virtual void B_SairClick(QObject* Sender);  // closes the window
    virtual void Sair1Click(QObject* Sender);   // clicks B_Sair

protected:
    void FormCreate(QObject* Sender) override;  // processes pending messages once
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;  // the Enter-key rule
};
