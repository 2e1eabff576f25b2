/*
 * Turns the fixed-size base window into a resizable one that closes by button, menu entry or
 * Escape. These ways out meet in B_Sair, whose click runs B_SairClick and so Close. The
 * constructor relies on the toolbar that the base constructor has already made.
 */
#include "framework/C_Form5.h"

#include "framework/EnterKeyRule.h"
#include "framework/FormSupport.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QWidget>

TF_Single_Form5::TF_Single_Form5(QObject* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Sizeable, with only the system menu and the minimise icon.
    setMinimumSize(0, 0);
    // The base constructor fixed the size at 398 x 210 by making minimum and maximum equal; until
    // both are lifted the window cannot be resized.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    framework::applyFormFont(this, Qt::black);
    SetKeyPreview(true);

    B_Sair = new ui::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a tela"));
    ToolBar1->Add(B_Sair);
    // The call is virtual, so a subclass that overrides B_SairClick is reached without new wiring.
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->AddItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeySequence(Qt::Key_Escape));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    SetPopupMenu(PopupMenu3);
}

void TF_Single_Form5::B_SairClick(QObject* /*Sender*/) {
    Close();
}

void TF_Single_Form5::Sair1Click(QObject* /*Sender*/) {
    B_Sair->Click();
}

void TF_Single_Form5::FormCreate(QObject* /*Sender*/) {
    framework::processPendingMessages();
}

void TF_Single_Form5::FormShow(QObject* /*Sender*/) {}

void TF_Single_Form5::FormDestroy(QObject* /*Sender*/) {}

void TF_Single_Form5::FormKeyPress(QObject* /*Sender*/, QChar& Key) {
    framework::applyEnterKeyRule(*this, Key, framework::kSingleFormEnter);
}
