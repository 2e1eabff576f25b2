#pragma once
// Base class of the module's windows.
//
// Ownership: a form belongs to its owner (a window, the application object
// or any object) and is freed with it; before anything is freed, the owner's
// and then the owned forms' FormDestroy run while all of them still exist.
// Free a form with Free() or Release() (or through its owner): plain
// `delete` skips FormDestroy.
//
// Handlers are virtual methods named as the system names them; the form calls
// them at these moments:
//   FormCreate     AfterConstruction(): by ui::CreateForm, or by ShowModal/Show
//                  when the creator did not call it;
//   FormShow       Show() and ShowModal(), before the window appears;
//   FormActivate   the window becomes the active one;
//   FormCloseQuery, FormClose   Close(), a modal result, the title bar;
//   FormDestroy    Free(), Release(), the owner going;
//   FormKeyPress   a character key anywhere in the form, before the focused
//                  control, when KeyPreview is on. Setting key to a null
//                  QChar swallows it; another character replaces it.
// An exception in FormCreate, FormShow, FormCloseQuery or FormClose reaches
// the caller of the method that ran them (through the guard when the window
// system ran them); FormDestroy's goes to the application's handler.
//
// Shortcuts of the pop-up menus attached to a form (or to one of its
// controls) are dispatched here: they win over the focused control's own use
// of the key, and the form's own menu answers whenever the form is the active
// window, also when no control has the focus (see MenuItem.h).
//
// Components built on first use: a window that lives long but is seldom
// shown (the module's lookup dialogs and error window, the record editors
// of TF_DetailGrid5) is created as always, with its owner and its
// window-level settings, but builds its components (controls, menus,
// queries) in BuildComponents the first time it is used: shown, or one of
// its components reached through a ui::Component member, PopupMenu(),
// Components() or FindComponent(). The clerk sees the same window; the
// program does not pay for it before its first use.

#include "platform/ui/ModalResult.h"
#include "platform/ui/UiExport.h"

#include <QChar>
#include <QDialog>
#include <QPointer>

class QEventLoop;

namespace ui {

class MenuItem;
class PopupMenu;

class KORVA_UI_EXPORT Form : public QDialog {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TForm")
public:
    enum CloseAction { caNone, caHide, caFree, caMinimize };

    explicit Form(QObject* owner = nullptr);
    ~Form() override;

    QObject* Owner() const { return owner_; }

    // ---- life cycle ----
    void AfterConstruction();           // runs FormCreate once
    void BeforeDestruction() noexcept;  // runs FormDestroy once, then the owned forms'
    void Free();                        // FormDestroy, then deletes now
    void Release();                     // deletes when control returns to the event loop
    bool Created() const { return created_; }
    bool Destroying() const { return destroying_; }

    // ---- showing and closing ----
    void Show();
    int ShowModal();  // returns the modal result
    void Close();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);  // non-zero closes a modal form
    bool InModal() const { return loop_ != nullptr; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // ---- keyboard ----
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    QWidget* ActiveControl() const;
    // nullptr takes the focus away from the focused control, which then hands
    // its pending text to its field.
    void SetActiveControl(QWidget* control);
    // Moves the focus to the next (previous) control in tab order.
    void SelectNext(bool forward = true);
    // Puts the controls in this tab order (Tab, and Enter where it moves
    // on). A control that takes no focus itself (a radio group) stands for
    // the controls inside it that do, in their own order.
    void SetTabOrder(const QList<QWidget*>& controls);

    // ---- menus and components ----
    ui::PopupMenu* PopupMenu() const;
    void SetPopupMenu(ui::PopupMenu* menu);
    QList<QObject*> Components() const;
    QObject* FindComponent(const QString& name) const;

    // Runs BuildComponents once, unless the form is already being freed.
    // Asking for the form's menu or its components (above) runs it too.
    void EnsureComponents();
    bool ComponentsBuilt() const { return componentsBuilt_; }

    void setVisible(bool visible) override;  // a form about to show builds its components

protected:
    // Builds the components of a window that builds them on first use; a
    // subclass runs its base's first, so they come in the order (and the
    // tab order) they would have had if built with the window. A constructor
    // must not read a ui::Component (a subclass's part would be left out),
    // but a class without subclasses may call EnsureComponents() in its own
    // to have them at once.
    virtual void BuildComponents() {}

    // Runs the window's show handler: FormShow here; a form that can take
    // its show handler away overrides it.
    virtual void DoShow() { FormShow(this); }
    virtual void FormCreate(QObject* /*sender*/) {}
    virtual void FormShow(QObject* /*sender*/) {}
    virtual void FormActivate(QObject* /*sender*/) {}
    virtual void FormCloseQuery(QObject* /*sender*/, bool& /*canClose*/) {}
    virtual void FormClose(QObject* /*sender*/, CloseAction& /*action*/) {}
    virtual void FormDestroy(QObject* /*sender*/) {}
    virtual void FormKeyPress(QObject* /*sender*/, QChar& /*key*/) {}

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // EnsureComponents for the readers above: building on first use is not
    // a change the reader makes.
    void ensureComponents() const { const_cast<Form*>(this)->EnsureComponents(); }
    bool runCloseQuery();
    // Close steps of a form that is not modal; false when it stays open.
    bool closeNonModal();
    // Close steps of the modal loop; false when the form stays open.
    bool closeModal();
    bool previewKey(QWidget* receiver, QKeyEvent* e);
    // The enabled pop-up entry whose shortcut the key is, seen from receiver.
    MenuItem* shortCutItem(QWidget* receiver, const QKeyEvent* e) const;

    QObject* owner_ = nullptr;
    ui::PopupMenu* popupMenu_ = nullptr;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = mrNone;
    bool keyPreview_ = false;
    bool componentsBuilt_ = false;
    bool created_ = false;
    bool destroying_ = false;
    bool delivering_ = false;
};

// Creates a form with new, runs its creation step and returns it; when the
// creation step fails the form is freed and the error passes on.
template <class T, class... Args>
T* CreateForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    try {
        form->AfterConstruction();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

// A component of a window that builds its components on first use: reading
// it builds them first (Form::EnsureComponents), so the code around it reads
// it as the plain pointer it stands for. BuildComponents assigns it; a read
// there sees what is built so far, as in a constructor. The object belongs
// to the window, as one built with the window does.
template <class T>
class Component {
public:
    explicit Component(Form* window) : window_(window) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component& operator=(T* object) {
        object_ = object;
        return *this;
    }
    T* get() const {
        window_->EnsureComponents();
        return object_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    Form* window_;
    T* object_ = nullptr;
};

// Frees a form through Free() when the pointer goes (for forms used once).
struct FormDeleter {
    void operator()(Form* f) const { f->Free(); }
};

}  // namespace ui
