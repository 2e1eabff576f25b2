#pragma once
// TF_DetailGrid5: the base of the suite's record editors. A modal window
// that creates, edits or deletes one row of a cached-updates query that
// belongs to another window, its owner. The editor never copies the row: a
// subclass binds its data-aware controls to the owner's data source, so they
// show and change the owner's current row directly.
//
// Protocol with the owner (each call takes the owner's query and keeps it
// in MainTable):
//   NovoRegistro     unlock what a read-only opening locked, insert a row,
//                    show modally;
//   AlteraRegistro   edit the current row (only view it without the update
//                    right: the controls are locked once the window shows),
//                    show modally;
//   ExcluiRegistro   delete the current row in a transaction, asking first
//                    when told to; the window is not shown;
//   ConsultaRegistro show the current row with "&Novo" and "&Grava" disabled.
// After a modal run a row still being inserted or edited is cancelled, also
// when the run ended by an error. Saving (Grava) posts the row and applies
// the query's cached changes inside one transaction, calling OnCommit before
// the commit; a failed save rolls back and leaves the row in edit mode with
// what the user typed. A save inside an already open transaction neither
// starts nor commits its own.
//
// What a subclass provides: its controls bound to the owner's data source,
// placed below the toolbar, built in its BuildComponents after the base's
// (an editor builds its controls the first time it is used); FirstTabField,
// the control that gets the focus when the window shows; optionally
// OnCommit; optionally its own FormShow (run first the base one), which the
// base runs again after "&Novo"; for a grid, a menu from AddGridMenu
// (PopupMenu2 is the first one) attached to it.
//
// Handlers are virtual: a subclass extends one by running the base first.

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace db {
class Query;
}

namespace ui {
class Bevel;
class DBGridColumn;
class LangComponent;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
}  // namespace ui

// One slot of the store of controls locked by the read-only mode.
struct TSavedObject {
    QPointer<QObject> SavedObject;         // the control whose state was saved
    QString SavedClass;                    // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;                  // a button's or menu entry's enabled state
    bool ReadOnly = false;                 // a grid's read-only state
    std::function<void(QObject*)> OnShow;  // slot 0 only: the window's show handler
    // Carried for subclasses; the base does not use them.
    std::function<void(QObject*)> OnEnter;
    std::function<void(QObject*)> OnExit;
    std::function<void(QObject*)> OnKeyDown;
};

// Slot 0 holds the window's show handler, slots 1 to 512 up to 512 controls.
using TSavedObjects = std::array<TSavedObject, 513>;

class TF_DetailGrid5 : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_DetailGrid5")
public:
    explicit TF_DetailGrid5(QObject* owner = nullptr);
    ~TF_DetailGrid5() override;

    // ---- components (built on first use, see ui::Form) ----
    ui::Component<ui::PopupMenu> PopupMenu1{this};
    ui::Component<ui::MenuItem> Novo1{this};   // "&Novo", Insert
    ui::Component<ui::MenuItem> Grava1{this};  // "&Grava", Ctrl+S
    ui::Component<ui::MenuItem> Sair1{this};   // "&Sair", Escape
    ui::Component<ui::MenuItem> N1{this};      // separator
    // The grid menu of a subclass's first grid; the base attaches no handlers.
    ui::Component<ui::PopupMenu> PopupMenu2{this};
    ui::Component<ui::MenuItem> Adiciona1{this};  // "&Adiciona", Insert
    ui::Component<ui::MenuItem> Modifica1{this};  // "&Modifica", Enter
    ui::Component<ui::MenuItem> Exclui1{this};    // "&Exclui", Ctrl+Delete

    ui::Component<ui::Panel> Panel_ToolBar{this};
    ui::Component<ui::Panel> Panel_TopToolBar{this};
    ui::Component<ui::ToolBar> ToolBar1{this};
    ui::Component<ui::Bevel> Bevel_Panel{this};
    ui::Component<ui::Panel> Template_Separator1{this};
    ui::Component<ui::SpeedButton> B_Novo{this};   // "&Novo", hint "Gravar e inserir um registro"
    ui::Component<ui::SpeedButton> B_Grava{this};  // "&Grava", hint "Gravar e fechar a tela"
    ui::Component<ui::Panel> Template_Separator2{this};
    ui::Component<ui::SpeedButton> B_Sair{this};  // "&Sair", hint "Fechar a janela"

    // Texts in Portuguese, Spanish and English; strings IDS_0 (the delete
    // question) and IDS_1 (the question before losing changes). Made with the
    // window: a deletion asks without showing it.
    ui::LangComponent* siLang_F_DetailGrid5 = nullptr;

    // ---- fields ----
    TSavedObjects SavedObjects;
    std::int32_t SavedObjectsCount = 0;  // slots in use; 0 when nothing is saved
    bool SaveObjectsNow = false;         // lock the controls when the window next shows
    QPointer<db::Query> MainTable;       // the owner's query, set by each protocol call
    QPointer<QWidget> FirstTabField;     // gets the focus when the window shows
    // Called inside the saving transaction after the changes are applied:
    // true for a deletion, false for a save. Does nothing unless set.
    std::function<void(bool deleting)> OnCommit;
    bool NO_Insert = false;  // read at each NovoRegistro and AlteraRegistro
    bool NO_Update = false;
    bool NO_Delete = false;
    // The window's show handler: runs FormShow. The read-only mode takes it
    // away (into slot 0) and the next protocol call gives it back.
    std::function<void(QObject* sender)> OnShow;

    // ---- protocol with the owner ----
    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);
    // Retorno is the answer assumed when not asking (6, mrYes, deletes).
    void ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::Query* MTable);

    // ---- operations ----
    void Novo();     // inserts a row into MainTable
    void Altera();   // puts MainTable into edit mode
    void Grava();    // saves (see the header's comment)
    void Cancela();  // discards every cached change of MainTable
    // Makes the focused box hand its text to its field and run its exit
    // handler once (it would not run otherwise before a save by shortcut or
    // button); the handler and the focus are back afterwards, also on error.
    void ExecutaOnExit();
    // Title click of a subclass's data grid: sorts its query by the column.
    void CliqueTitulo(const ui::DBGridColumn& Column);

    // A save or delete that found its row changed or deleted by another
    // session (db::ConcurrentChange): MainTable is reloaded, the subclass
    // shows it again (rowReloaded), and the clerk is told, in the
    // window's language, what the row is (rowDescription) and to redo the
    // change.
    virtual void rowReloaded() {}
    virtual QString rowDescription() const;
    // Whether closing has something the clerk changed to ask about: by
    // default any field of MainTable's row that differs from what was read.
    virtual bool changedByClerk() const;

    // ---- handlers ----
    virtual void B_NovoClick(QObject* Sender);   // save, insert a fresh row, show handler again
    virtual void B_GravaClick(QObject* Sender);  // save and close
    virtual void B_SairClick(QObject* Sender);   // close
    virtual void Novo1Click(QObject* Sender);    // each menu entry clicks its button
    virtual void Grava1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

    // A grid's pop-up menu: "&Adiciona" (Insert), "&Modifica" (Enter) and
    // "&Exclui" (Ctrl+Delete), with their translations.
    struct GridMenu {
        ui::PopupMenu* Menu = nullptr;
        ui::MenuItem* Adiciona = nullptr;
        ui::MenuItem* Modifica = nullptr;
        ui::MenuItem* Exclui = nullptr;
    };
    // A further grid menu named menuName, its entries named with `digit`
    // (Adiciona2, ...). Attach it to its grid with ui::SetPopupMenu.
    GridMenu AddGridMenu(const QString& menuName, int digit);

protected:
    // Reloads MainTable after a db::ConcurrentChange and throws the clerk's
    // message (see rowDescription).
    [[noreturn]] void reloadAfterConcurrentChange(bool editAgain);

    void BuildComponents() override;
    void DoShow() override;
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;  // focuses FirstTabField when it can take it
    // The read-only locking, when SaveObjectsNow is set (see the .cpp).
    void FormActivate(QObject* Sender) override;
    void FormClose(QObject* Sender, CloseAction& Action) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;  // Enter rule of the editor base

    void showEvent(QShowEvent* e) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStrings();
    void buildCaptions();
    void readRights();
    void restoreSavedObjects();
    void lockControls();
    // Shows the window modally; then cancels a row left in insert or edit
    // mode, whatever ended the run.
    void runModal();
    bool placed_ = false;
};
