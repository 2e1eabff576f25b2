#pragma once
// The one function through which the module shows a message box, and the
// script that lets tests answer message boxes without showing them.

#include "platform/ui/ModalResult.h"
#include "platform/ui/UiExport.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace ui {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, combined with '|'.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Shows a modal message box and returns the pressed button as a ModalResult
// (mrYes, mrNo, mrOk, mrCancel, ...). The caption defaults by type:
// "Advertência", "Erro", "Informação", "Confirmação"; mtCustom uses the
// application's name. Buttons read "&Sim", "&Não", "OK", "Cancelar",
// "&Anular", "&Repetir", "&Ignorar". Captions and buttons are in the
// language of the window the box is shown over (the active window's own
// translation component), else in the module's active language (the default
// dispatcher's). Closing the box without a button gives mrCancel (or mrNo,
// or mrOk, the first of them the box has).
// While a MessageBoxScript is active nothing is shown: see there.
KORVA_UI_EXPORT int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                               const QString& caption = QString());

// A message box with the text and an OK button, no icon, captioned with the
// application's name.
void ShowMessage(const QString& text);

// Caption of a message box type and text of a button in a language (1
// Portuguese, 2 Spanish, 3 English; any other value gives Portuguese).
QString messageCaption(MsgDlgType type, int language = 1);
KORVA_UI_EXPORT QString buttonText(MsgDlgBtn button, int language = 1);

// Replaces the message boxes for as long as it lives: every MessageDlg call
// records what it would have shown and returns the next queued answer; with
// the queue empty it returns the box's default answer (the first of its
// buttons in the order Yes, OK, No, Cancel, Abort, Retry, Ignore).
// Scripts nest: the innermost one answers.
class KORVA_UI_EXPORT MessageBoxScript {
public:
    struct Shown {
        QString text;
        QString caption;
        MsgDlgType type;
        MsgDlgButtons buttons;
        int answer;
        QStringList buttonTexts;  // as the box would show them, left to right
    };

    explicit MessageBoxScript(std::initializer_list<int> answers = {});
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void Answer(int result) { answers_.push_back(result); }
    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    int pending() const { return int(answers_.size()); }

    static MessageBoxScript* active();
    int respond(const QString& text, const QString& caption, MsgDlgType type, MsgDlgButtons buttons,
                const QStringList& buttonTexts = {});

private:
    std::deque<int> answers_;
    std::vector<Shown> shown_;
    MessageBoxScript* outer_;
};

}  // namespace ui
