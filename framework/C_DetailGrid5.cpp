/*
 * Edits one row of a query that the caller hands in, in a modal window. The opening methods store
 * that query as MainTable, put it into the state they need and run the window; the buttons then go
 * through ExecutaOnExit, which hands over the focused control's text, and Grava, which writes the
 * row in one transaction. Closing passes through FormClose, which asks about changes not yet
 * saved. Without the update right the controls are locked on showing, and their former states wait
 * in SavedObjects until the next NovoRegistro puts them back.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/EnterKeyRule.h"
#include "framework/FormSupport.h"
#include "framework/TitleSort.h"
#include "framework/UserRights.h"
#include "framework/MenuTable.h"
#include "host/SharedHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QShowEvent>
#include <utility>

namespace {

bool editing(const db::Query& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// Components of a window's own: not those of the windows it owns (they are
// Qt children of it, but have their own controls and their own locks).
bool ownComponent(const QObject* component, const QObject* window) {
    // The nearest form above the component decides. For a button inside an owned window that is
    // the owned window, so the answer is false although this window is further up the same chain.
    for (const QObject* p = component->parent(); p; p = p->parent())
        if (qobject_cast<const ui::Form*>(p)) return p == window;
    return false;
}

// Accepts null, so a QPointer whose widget has gone can be passed. isVisibleTo asks whether the
// control would show once the window does, so the test also works before the window itself is on
// screen.
bool canTakeFocus(const QWidget* w, const QWidget* window) {
    return w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window);
}

// Class names as ui::ClassName gives them. lockControls stores them in the slots and
// restoreSavedObjects picks the cast by them, so both must use the same constants.
const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    SetCaption(QStringLiteral("F_DetailGrid5"));
    // Single border: the window keeps its size; system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(525, 347);
    framework::applyFormFont(this, Qt::black);
    // Lets the window see a key before the focused control does, which FormKeyPress needs for its
    // Enter rule.
    SetKeyPreview(true);
    // FormShow is reached through this hook and not called directly, so a caller can put its own
    // handler here and lockControls can switch it off.
    OnShow = [this](QObject* sender) { FormShow(sender); };
    siLang_F_DetailGrid5 = framework::newWindowTranslator(this, "siLang_F_DetailGrid5");
    buildStrings();
}

// The captions come last because each is registered for a button and its menu item together. The
// translator they use was already made in the constructor.
void TF_DetailGrid5::BuildComponents() {
    buildMenus();
    buildToolBar();
    buildCaptions();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::buildMenus() {
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    using Entry = framework::MenuEntry<TF_DetailGrid5, ui::Component<ui::MenuItem>>;
    framework::addMenuEntries<TF_DetailGrid5>(
        this, PopupMenu1,
        {
            Entry{&Novo1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert),
                  &TF_DetailGrid5::Novo1Click},
            Entry{&Grava1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S),
                  &TF_DetailGrid5::Grava1Click},
            Entry{&Sair1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape),
                  &TF_DetailGrid5::Sair1Click},
            Entry{&N1, "N1", nullptr},
        });
    SetPopupMenu(PopupMenu1);

    const GridMenu first = AddGridMenu(QStringLiteral("PopupMenu2"), 1);
    PopupMenu2 = first.Menu;
    Adiciona1 = first.Adiciona;
    Modifica1 = first.Modifica;
    Exclui1 = first.Exclui;
}

void TF_DetailGrid5::buildToolBar() {
    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    // The editor's tool bar opens with its own separator instead.
    delete strip.Panel_Separator_1;

    Template_Separator1 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator1"), 5);
    B_Novo = framework::addToolButton(ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Grava = framework::addToolButton(ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator2"), 8);
    B_Sair = framework::addToolButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
}

void TF_DetailGrid5::buildCaptions() {
    ui::LangComponent* t = siLang_F_DetailGrid5;
    // The casts give the button and the menu item one common type, which the braced list needs for
    // its element type to be deduced.
    for (QObject* target : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)})
        t->AddCaption(target, QStringLiteral("&Novo"), QStringLiteral("&Nuevo"),
                      QStringLiteral("&New"));
    for (QObject* target : {static_cast<QObject*>(B_Grava), static_cast<QObject*>(Grava1)})
        t->AddCaption(target, QStringLiteral("&Grava"));
    for (QObject* target : {static_cast<QObject*>(B_Sair), static_cast<QObject*>(Sair1)})
        t->AddCaption(target, QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                      QStringLiteral("E&xit"));
}

void TF_DetailGrid5::buildStrings() {
    ui::LangComponent* t = siLang_F_DetailGrid5;
    t->AddString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
                 QStringLiteral("Desea borrar el registro?"),
                 QStringLiteral("Do you delete record?"));
    t->AddString(
        QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
        QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
    // Every language needs its %1: reloadAfterConcurrentChange puts rowDescription there, by
    // default the text IDS_3. In Portuguese the message then starts "O registro foi alterado ou
    // excluído".
    t->AddString(QStringLiteral("IDS_2"),
                 QStringLiteral("%1 foi alterado ou excluído por outro usuário. Os dados foram "
                                "recarregados; refaça a alteração."),
                 QStringLiteral("%1 fue modificado o borrado por otro usuario. Los datos fueron "
                                "recargados; rehaga la modificación."),
                 QStringLiteral("%1 was changed or deleted by another user. The data were "
                                "reloaded; make the change again."));
    t->AddString(QStringLiteral("IDS_3"), QStringLiteral("O registro"),
                 QStringLiteral("El registro"), QStringLiteral("The record"));
}

// Builds one more add, modify and delete menu for a grid. The digit goes along as a suffix for the
// entry names, so that several menus in one window can be told apart; the first call passes 1,
// matching the members Adiciona1, Modifica1 and Exclui1.
TF_DetailGrid5::GridMenu TF_DetailGrid5::AddGridMenu(const QString& menuName, int digit) {
    const QString n = QString::number(digit);
    GridMenu m;
    m.Menu = new ui::PopupMenu(this);
    m.Menu->setObjectName(menuName);
    // Their clicks are the caller's: each grid's menu acts on its own grid.
    using Entry = framework::MenuEntry<TF_DetailGrid5>;
    framework::addMenuEntries<TF_DetailGrid5>(
        this, m.Menu,
        {
            Entry{&m.Adiciona, "Adiciona", "&Adiciona", QKeySequence(Qt::Key_Insert)},
            Entry{&m.Modifica, "Modifica", "&Modifica", QKeySequence(Qt::Key_Return)},
            Entry{&m.Exclui, "Exclui", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        },
        n);
    ui::LangComponent* t = siLang_F_DetailGrid5;
    t->AddCaption(m.Adiciona, QStringLiteral("&Adiciona"), QStringLiteral("&Añade"),
                  QStringLiteral("&Adds"));
    t->AddCaption(m.Modifica, QStringLiteral("&Modifica"));
    t->AddCaption(m.Exclui, QStringLiteral("&Exclui"), QStringLiteral("&Borra"),
                  QStringLiteral("&Delete"));
    return m;
}

// ---- protocol ----

void TF_DetailGrid5::readRights() {
    // Read anew by NovoRegistro and AlteraRegistro, so a changed right takes effect at the next
    // such opening. ConsultaRegistro does not come here and works with the flags as they stand.
    const framework::UserRights rights = framework::readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(db::Query* MTable) {
    MainTable = MTable;
    readRights();
    // An earlier opening without the update right may have left the controls locked. They are
    // unlocked before the count is reset, as the restoring loop runs up to that count; the zero
    // then makes the next lock record afresh.
    restoreSavedObjects();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    runModal();
}

void TF_DetailGrid5::AlteraRegistro(db::Query* MTable) {
    MainTable = MTable;
    readRights();
    // An earlier locked opening leaves OnShow empty, with the handler kept in slot 0. It is taken
    // back so that this opening runs it too.
    if (!OnShow) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    // Also without the update right: the controls show the row, and what is
    // typed cannot be saved (locked buttons, nothing asked, cancelled after).
    Altera();
    runModal();
}

// Without the question, the caller's Retorno stands in for the user's answer: Pergunta false with
// mrYes deletes at once, with any other value nothing happens.
void TF_DetailGrid5::ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_0")),
                                 ui::mtConfirmation, ui::mbYesNo);
    if (Retorno != ui::mrYes) return;
    MainTable = MTable;
    if (!MainTable) return;
    try {
        db::TransactionGuard transaction(*MainTable->DatabaseObject());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // Runs inside the transaction, so an exception from the caller's handler also undoes the
        // delete. The argument tells a delete (true) from a save (false).
        if (OnCommit) OnCommit(true);
        transaction.commit();
    } catch (const db::ConcurrentChange&) {
        reloadAfterConcurrentChange(false);
    } catch (...) {
        // The transaction is rolled back by now; the deleted row comes back.
        Cancela();
        throw;
    }
    // Reached after a successful commit alone, since both handlers above leave by an exception.
    // Dropping the cached change any earlier would leave Cancela nothing to bring the row back
    // from.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query* MTable) {
    MainTable = MTable;
    // The menu items' states stand for the buttons as well: if Novo1 was disabled before, both it
    // and B_Novo are disabled again afterwards.
    const bool grava = Grava1->Enabled();
    const bool novo = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    // Restoring in a destructor covers the way out by an exception from ShowModal too.
    struct Restore {
        TF_DetailGrid5* self;
        bool grava, novo;
        ~Restore() {
            self->B_Grava->SetEnabled(grava);
            self->Grava1->SetEnabled(grava);
            self->B_Novo->SetEnabled(novo);
            self->Novo1->SetEnabled(novo);
        }
    } restore{this, grava, novo};
    ShowModal();
}

void TF_DetailGrid5::runModal() {
    // Whatever way the modal run ends, a row still being edited or inserted is cancelled, so the
    // caller's query is not left in edit mode. That includes the row shown without the update
    // right, for which FormClose returns early. guardAlways is used because an exception leaving a
    // destructor would end the program.
    struct CancelPendingRow {
        TF_DetailGrid5* self;
        ~CancelPendingRow() {
            ui::guardAlways(self, [this] {
                if (self->MainTable && editing(*self->MainTable)) self->MainTable->Cancel();
            });
        }
    } cancel{this};
    ShowModal();
}

// ---- operations ----

void TF_DetailGrid5::Novo() {
    if (MainTable) MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
    if (MainTable) MainTable->Edit();
}

void TF_DetailGrid5::Cancela() {
    if (MainTable) MainTable->CancelUpdates();
}

// The order matters: control texts go to the fields, the row is posted, the updates are sent, the
// caller's OnCommit adds its part, and the commit closes it all. A failure at any step undoes the
// database work and goes on to the caller as an exception, so code after a call to Grava may count
// on a saved row, or on there being no MainTable.
void TF_DetailGrid5::Grava() {
    if (!MainTable) return;
    try {
        db::TransactionGuard transaction(*MainTable->DatabaseObject());
        // Every bound control hands over what it holds, as a post does.
        ui::UpdateRecord(MainTable);
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(false);
        transaction.commit();
    } catch (const db::ConcurrentChange&) {
        reloadAfterConcurrentChange(true);
    } catch (...) {
        // Rolled back by now: the row goes back to edit mode with what the
        // user typed, so that it can be corrected and saved again.
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

bool TF_DetailGrid5::changedByClerk() const {
    return RegistroAlterado(MainTable);
}

QString TF_DetailGrid5::rowDescription() const {
    return siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_3"));
}

// Does not return normally: it ends in a new ConcurrentChange with the user's message. As it is
// called from inside a catch block, the catch-all beside that block does not see this exception,
// so Cancela or Altera is not run a second time there.
void TF_DetailGrid5::reloadAfterConcurrentChange(bool editAgain) {
    // Rolled back by now. What the database holds now is shown, in edit mode
    // again when the row is still there, for the change to be made anew.
    const QString what = rowDescription();
    const bool stillThere = MainTable->Reload();
    if (stillThere) {
        if (editAgain) Altera();
        rowReloaded();
    } else if (isVisible()) {
        // Deleted meanwhile: there is nothing left to edit here.
        SetModalResult(ui::mrCancel);
    }
    throw db::ConcurrentChange(
        siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_2")).arg(what));
}

// Does for the focused control what leaving it would do, because a shortcut can start a save while
// the focus stays in a field. An exception means the value was refused, and the callers then do
// not go on to save.
void TF_DetailGrid5::ExecutaOnExit() {
    QPointer<QWidget> focused = ActiveControl();
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(focused.data());
    std::function<void(QObject*)> onExit;
    // The handler is taken off the control so that clearing the focus below cannot set it off; it
    // is called by hand afterwards, where its exception reaches the caller.
    if (edit) onExit = std::exchange(edit->OnExit, nullptr);
    // The control is held by QPointer, since a handler may destroy it. The focus goes back only if
    // the control can still take it, for instance not when the handler disabled it.
    const auto restore = [&] {
        if (edit) edit->OnExit = onExit;
        if (canTakeFocus(focused, this)) focused->setFocus(Qt::OtherFocusReason);
    };
    try {
        // The pending text goes to its field here, so that a refused value
        // stops the save with its own message.
        if (auto* link = dynamic_cast<ui::DataLink*>(focused.data())) link->UpdateData();
        SetActiveControl(nullptr);
        if (onExit) onExit(edit);
    } catch (...) {
        try {
            restore();
        } catch (...) {
            // The first error is the one the user has to see.
        }
        throw;
    }
    restore();
}

void TF_DetailGrid5::CliqueTitulo(const ui::DBGridColumn& Column) {
    // A column without a grid, or a grid without a query, is passed over. The sort mark is set
    // after the sorting, so a failed sort leaves the old mark in place.
    db::Query* q = Column.Grid() ? Column.Grid()->DataSet() : nullptr;
    if (!q) return;
    framework::sortQuery(*q, framework::orderByLine(Column.FieldName()),
                         framework::WhereMarker::WhenNotSorted);
    Column.Grid()->ShowSortedBy(Column.Index());
}

// ---- read-only mode ----

void TF_DetailGrid5::restoreSavedObjects() {
    // Slot 0 holds nothing but the OnShow handler, so the controls start at 1. A count of zero
    // means that nothing was locked, and OnShow is left as it is.
    if (SavedObjectsCount <= 0) return;
    OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& slot = SavedObjects[i];
        if (!slot.SavedObject) continue;
        if (slot.SavedClass == kSpeedButton) {
            if (auto* b = qobject_cast<ui::SpeedButton*>(slot.SavedObject))
                b->SetEnabled(slot.Enabled);
        } else if (slot.SavedClass == kMenuItem) {
            if (auto* m = qobject_cast<ui::MenuItem*>(slot.SavedObject))
                m->SetEnabled(slot.Enabled);
        } else if (slot.SavedClass == kDBGrid) {
            if (auto* g = qobject_cast<ui::DBGrid*>(slot.SavedObject))
                g->SetReadOnly(slot.ReadOnly);
        }
    }
}

void TF_DetailGrid5::lockControls() {
    // A second read-only opening finds the controls still locked: it keeps
    // the first record, so that the next "new" unlocks to the real states.
    const bool record = SavedObjectsCount == 0;
    if (record) {
        SavedObjects[0] = TSavedObject();
        SavedObjects[0].OnShow = OnShow;
        SavedObjectsCount = 1;
    }
    OnShow = nullptr;
    for (QObject* c : Components()) {
        if (!ownComponent(c, this)) continue;
        const QString cls = ui::ClassName(c);
        // The exit button and its menu item are left usable, otherwise the locked window would
        // offer no way out of its own. Grids are not disabled but made read-only, so that their
        // rows can still be looked through.
        const bool toggle =
            (cls == kSpeedButton && c != B_Sair) || (cls == kMenuItem && c != Sair1);
        if (!toggle && cls != kDBGrid) continue;
        // Beyond the store's 512 slots a control is still locked, but stays
        // so until the editor goes.
        if (record && SavedObjectsCount < int(SavedObjects.size())) {
            // The state is read before the lines below change it. As slot 0 is taken, the first
            // control goes to slot 1: two buttons and a grid leave the count at 4.
            TSavedObject& slot = SavedObjects[SavedObjectsCount++];
            slot = TSavedObject();
            slot.SavedObject = c;
            slot.SavedClass = cls;
            if (auto* b = qobject_cast<ui::SpeedButton*>(c)) slot.Enabled = b->Enabled();
            if (auto* m = qobject_cast<ui::MenuItem*>(c)) slot.Enabled = m->Enabled();
            if (auto* g = qobject_cast<ui::DBGrid*>(c)) slot.ReadOnly = g->ReadOnly();
        }
        if (auto* b = qobject_cast<ui::SpeedButton*>(c)) b->SetEnabled(false);
        if (auto* m = qobject_cast<ui::MenuItem*>(c)) m->SetEnabled(false);
        if (auto* g = qobject_cast<ui::DBGrid*>(c)) g->SetReadOnly(true);
    }
}

void TF_DetailGrid5::FormActivate(QObject* /*Sender*/) {
    // The flag makes the lock a single step per opening: showEvent calls this too, and a later
    // activation finds it cleared.
    if (!SaveObjectsNow) return;
    raise();
    lockControls();
    SaveObjectsNow = false;
}

// ---- window ----

void TF_DetailGrid5::DoShow() {
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::FormCreate(QObject* /*Sender*/) {
    // An empty handler to start with. A caller that needs its own step in the transaction has to
    // set it after this has run, or it is overwritten here.
    OnCommit = [](bool) {};
}

void TF_DetailGrid5::FormShow(QObject* /*Sender*/) {
    if (canTakeFocus(FirstTabField, this)) FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormClose(QObject* /*Sender*/, CloseAction& Action) {
    // Without the update right nothing can be saved, so nothing is asked; runModal cancels the row
    // afterwards.
    if (!MainTable || NO_Update) return;
    // Closing runs outside every event handler's guard: an error here keeps
    // the window open and goes to the error window from this spot.
    try {
        // Text still in the focused control has not reached its field, and the check below would
        // miss it. A refused value throws, which keeps the window open.
        if (editing(*MainTable)) ExecutaOnExit();
        if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || changedByClerk())) return;
        // Yes saves and then closes, No discards and closes, and every other answer keeps the
        // window open. If the save fails, the catch below keeps it open as well.
        switch (ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_1")),
                               ui::mtConfirmation, ui::mbYesNoCancel)) {
            case ui::mrYes:
                Grava();
                break;
            case ui::mrNo:
                Cancela();
                break;
            default:
                Action = caNone;
                break;
        }
    } catch (...) {
        Action = caNone;
        ui::handleException(this, std::current_exception());
    }
}

void TF_DetailGrid5::FormKeyPress(QObject* /*Sender*/, QChar& Key) {
    framework::applyEnterKeyRule(*this, Key, framework::kDetailGridEnter);
}

void TF_DetailGrid5::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for example after minimising. Centring
    // happens just once, so later showings stay where the user moved the window.
    if (!placed_ && !e->spontaneous()) {
        placed_ = true;
        framework::centerOnScreen(this);
    }
    ui::Form::showEvent(e);
    // The lock must not wait for the window system to activate the window
    // (not every one does): without the update right, "&Grava" is never usable.
    FormActivate(this);
}

// ---- buttons and menu ----

void TF_DetailGrid5::B_NovoClick(QObject* /*Sender*/) {
    // Each step relies on the one before: the typed text has to be in its field before the save,
    // and a failed save throws, so no new row is inserted over one that was not stored.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already showing, so its show handler is run by hand for the new row. The
    // sender is the button here and the window in DoShow, which lets a handler tell the two apart.
    if (OnShow) OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick(QObject* /*Sender*/) {
    ExecutaOnExit();
    Grava();
    // Not reached when one of the steps above throws, so a failed save does not get as far as
    // closing here.
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject* /*Sender*/) {
    Close();
}

// The menu items press the buttons instead of repeating their work, so a shortcut and a click take
// the same path.
void TF_DetailGrid5::Novo1Click(QObject* /*Sender*/) {
    B_Novo->Click();
}
void TF_DetailGrid5::Grava1Click(QObject* /*Sender*/) {
    B_Grava->Click();
}
void TF_DetailGrid5::Sair1Click(QObject* /*Sender*/) {
    B_Sair->Click();
}
