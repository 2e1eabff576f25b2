#include "platform/ui/MessageDlg.h"

#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"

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

// The language of the window a box is shown over: its own translation
// component's, else the module's.
int languageOver(const QWidget* window) {
    if (window)
        if (auto* own = window->findChild<LangComponent*>(QString(), Qt::FindDirectChildrenOnly))
            return own->ActiveLanguage();
    const LangDispatcher* module = LangDispatcher::Default();
    return module ? module->ActiveLanguage() : 1;
}

// The text of `language` (1 to 3) among the three; Portuguese otherwise.
QString inLanguage(int language, const char* pt, const char* es, const char* en) {
    switch (language) {
        case 2:
            return QString::fromUtf8(es);
        case 3:
            return QString::fromUtf8(en);
        default:
            return QString::fromUtf8(pt);
    }
}

QString applicationTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Korva") : name;
}

}  // namespace

QString messageCaption(MsgDlgType type, int language) {
    switch (type) {
        case mtWarning:
            return inLanguage(language, "Advertência", "Advertencia", "Warning");
        case mtError:
            return inLanguage(language, "Erro", "Error", "Error");
        case mtInformation:
            return inLanguage(language, "Informação", "Información", "Information");
        case mtConfirmation:
            return inLanguage(language, "Confirmação", "Confirmación", "Confirmation");
        case mtCustom:
            break;
    }
    return applicationTitle();
}

QString buttonText(MsgDlgBtn button, int language) {
    switch (button) {
        case mbYes:
            return inLanguage(language, "&Sim", "&Sí", "&Yes");
        case mbNo:
            return inLanguage(language, "&Não", "&No", "&No");
        case mbOK:
            return inLanguage(language, "OK", "Aceptar", "OK");
        case mbCancel:
            return inLanguage(language, "Cancelar", "Cancelar", "Cancel");
        case mbAbort:
            return inLanguage(language, "&Anular", "&Anular", "&Abort");
        case mbRetry:
            return inLanguage(language, "&Repetir", "&Reintentar", "&Retry");
        case mbIgnore:
            return inLanguage(language, "&Ignorar", "&Ignorar", "&Ignore");
    }
    return QString();
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
               const QString& caption) {
    if (buttons == 0) buttons = mbOK;
    QWidget* over = QApplication::activeWindow();
    const int language = languageOver(over);
    const QString title = caption.isEmpty() ? messageCaption(type, language) : caption;
    if (MessageBoxScript* script = MessageBoxScript::active()) {
        QStringList texts;
        for (const ButtonInfo& info : kButtons)
            if (buttons & info.button) texts << buttonText(info.button, language);
        return script->respond(text, title, type, buttons, texts);
    }

    QMessageBox box(iconOf(type), title, text, QMessageBox::NoButton, over);
    box.setTextFormat(Qt::PlainText);
    QList<QPair<QAbstractButton*, int>> map;
    const int def = defaultAnswer(buttons);
    for (const ButtonInfo& info : kButtons) {
        if (!(buttons & info.button)) continue;
        QPushButton* b = box.addButton(buttonText(info.button, language), info.role);
        if (info.result == def) box.setDefaultButton(b);
        if (info.result == escapeAnswer(buttons)) box.setEscapeButton(b);
        map.append({b, info.result});
    }
    {
        EventLoopScope loop;
        box.exec();
    }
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
                              MsgDlgButtons buttons, const QStringList& buttonTexts) {
    int answer = defaultAnswer(buttons);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({text, caption, type, buttons, answer, buttonTexts});
    return answer;
}

}  // namespace ui
