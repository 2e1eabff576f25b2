/*
 * Builds a modal message box from a type and a set of button bits, and turns the pressed button
 * into a ModalResult. MessageDlg first settles the buttons and the caption, then hands the call to
 * the innermost live MessageBoxScript if there is one; otherwise it runs a QMessageBox. Both ways
 * share defaultAnswer, so a script with no queued answer returns what the real box offers as its
 * default button. The scripts form a chain through a single static pointer, which their
 * constructors and destructors move.
 */
#include "platform/ui/MessageDlg.h"

#include "platform/ui/Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Returned by reference so that the script's constructor and destructor can assign the pointer as
// well as read it.
MessageBoxScript*& currentScript() {
    static MessageBoxScript* script = nullptr;
    return script;
}

// Ties a button bit to the result it returns and to the role by which Qt places it in the box.
struct ButtonInfo {
    MsgDlgBtn button;
    int result;
    QMessageBox::ButtonRole role;
};

// Display order of the buttons, left to right.
const ButtonInfo kButtons[] = {
    {mbYes, mrYes, QMessageBox::YesRole},          {mbNo, mrNo, QMessageBox::NoRole},
    {mbOK, mrOk, QMessageBox::AcceptRole},         {mbCancel, mrCancel, QMessageBox::RejectRole},
    {mbAbort, mrAbort, QMessageBox::RejectRole},   {mbRetry, mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, QMessageBox::AcceptRole},
};

// The preference order here differs from the display order: No, Cancel gives mrNo, but No, OK
// gives mrOk although No is listed first in kButtons. A set without a known bit gives mrOk.
int defaultAnswer(MsgDlgButtons buttons) {
    for (MsgDlgBtn b : {mbYes, mbOK, mbNo, mbCancel, mbAbort, mbRetry, mbIgnore})
        if (buttons & b)
            for (const ButtonInfo& info : kButtons)
                if (info.button == b) return info.result;
    return mrOk;
}

// Escape and the title bar's close button: Cancel when there is one, else No, else OK.
int escapeAnswer(MsgDlgButtons buttons) {
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return mrCancel;
}

QMessageBox::Icon iconOf(MsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QMessageBox::Warning;
        case mtError:
            return QMessageBox::Critical;
        case mtInformation:
            return QMessageBox::Information;
        case mtConfirmation:
            return QMessageBox::Question;
        case mtCustom:
            break;
    }
    return QMessageBox::NoIcon;
}

QString applicationTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Korva") : name;
}

}  // namespace

QString messageCaption(MsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QStringLiteral("Advertência");
        case mtError:
            return QStringLiteral("Erro");
        case mtInformation:
            return QStringLiteral("Informação");
        case mtConfirmation:
            return QStringLiteral("Confirmação");
        case mtCustom:
            break;
    }
    return applicationTitle();
}

QString buttonText(MsgDlgBtn button) {
    switch (button) {
        case mbYes:
            return QStringLiteral("&Sim");
        case mbNo:
            return QStringLiteral("&Não");
        case mbOK:
            return QStringLiteral("OK");
        case mbCancel:
            return QStringLiteral("Cancelar");
        case mbAbort:
            return QStringLiteral("&Anular");
        case mbRetry:
            return QStringLiteral("&Repetir");
        case mbIgnore:
            return QStringLiteral("&Ignorar");
    }
    return QString();
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
               const QString& caption) {
    // A box needs a button to close it, so an empty set becomes a lone OK before anything is
    // derived from it.
    if (buttons == 0) buttons = mbOK;
    const QString title = caption.isEmpty() ? messageCaption(type) : caption;
    // Checked before the QMessageBox is constructed, so a scripted call creates no widget and
    // starts no event loop.
    if (MessageBoxScript* script = MessageBoxScript::active())
        return script->respond(text, title, type, buttons);

    QMessageBox box(iconOf(type), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Keeps Qt from guessing the format: a text that contains tags is shown literally.
    box.setTextFormat(Qt::PlainText);
    QList<QPair<QAbstractButton*, int>> map;
    const int def = defaultAnswer(buttons);
    for (const ButtonInfo& info : kButtons) {
        if (!(buttons & info.button)) continue;
        QPushButton* b = box.addButton(buttonText(info.button), info.role);
        if (info.result == def) box.setDefaultButton(b);
        // For mbYesNo this marks No, while the default button above is Yes.
        if (info.result == escapeAnswer(buttons)) box.setEscapeButton(b);
        map.append({b, info.result});
    }
    {
        // The inner block ends this scope as soon as exec returns, before the answer is worked
        // out.
        EventLoopScope loop;
        box.exec();
    }
    // For buttons added by text, the value exec returns is not a ModalResult, so the clicked
    // button is looked up by its pointer.
    for (const auto& [button, result] : map)
        if (box.clickedButton() == button) return result;
    return escapeAnswer(buttons);
}

void ShowMessage(const QString& text) {
    // The result is dropped, but under a script the call still takes one queued answer.
    MessageDlg(text, mtCustom, mbOK);
}

MessageBoxScript::MessageBoxScript(std::initializer_list<int> answers)
    : answers_(answers), outer_(currentScript()) {
    // The initializer list has already saved the previous script in outer_, which the destructor
    // puts back. Scripts must therefore end in the reverse order of their creation, as local
    // variables do.
    currentScript() = this;
}

MessageBoxScript::~MessageBoxScript() {
    currentScript() = outer_;
}

MessageBoxScript* MessageBoxScript::active() {
    return currentScript();
}

QStringList MessageBoxScript::texts() const {
    QStringList list;
    for (const Shown& s : shown_) list << s.text;
    return list;
}

int MessageBoxScript::respond(const QString& text, const QString& caption, MsgDlgType type,
                              MsgDlgButtons buttons) {
    int answer = defaultAnswer(buttons);
    if (!answers_.empty()) {
        // A queued answer is returned as it stands, without a check that the box has a button for
        // it.
        answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({text, caption, type, buttons, answer});
    return answer;
}

}  // namespace ui
