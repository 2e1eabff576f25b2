#pragma once
// The error window: every error that escapes an event handler of the
// module's windows ends in Translate, which shows the database's wording of
// the raw text and keeps the raw text for the technical copy. Errors of the
// accounting posting (their text holds "CTB_ONLINE") list the recorded
// accounting inconsistencies instead.

#include "platform/ui/Form.h"

#include <QString>
#include <exception>

class QLabel;
class QPlainTextEdit;
namespace ui {
class SpeedButton;
class PopupMenu;
class MenuItem;
}  // namespace ui

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QObject* owner = nullptr);

    // Built on first use (ui::Form): most sessions never show an error.
    ui::Component<QLabel> Image1{this};
    ui::Component<ui::SpeedButton> SpeedButton1{this};
    ui::Component<QLabel> Image2{this};
    ui::Component<QPlainTextEdit> Memo1{this};
    ui::Component<ui::PopupMenu> PopupMenu1{this};
    ui::Component<ui::MenuItem> Copiarinformaestcnicas1{this};
    ui::Component<ui::MenuItem> Fechar1{this};

    QString sMensagemTecnica;

    // The application's unhandled-exception handler. Raises when the wording
    // of the error cannot be read (the window is then not shown), and passes
    // on a failure of the inconsistency list after clearing the recorded
    // inconsistencies.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The text that Copiarinformaestcnicas1Click puts on the clipboard.
    QString InformacoesTecnicas() const;

protected:
    void BuildComponents() override;
    void FormShow(QObject* Sender) override;
    // Shows a window of the error handling modally (this one or the
    // inconsistency list) and returns its modal result. Tests override it to
    // answer the window, or to make showing fail.
    virtual int ShowWindowModal(ui::Form& window);

private:
    void ProcessarInconsistencias();
};

extern TF_Erro* F_Erro;
