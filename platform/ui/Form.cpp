#include "platform/ui/Form.h"

#include "platform/ui/Components.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <optional>
#include <stdexcept>

namespace ui {

namespace {

// The character a key press types, as the form's key preview sees it: Enter
// is 13, Escape 27, Backspace 8; keys with Ctrl, Alt or Meta type nothing.
QChar typedChar(const QKeyEvent* e) {
    const auto mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier) return QChar();
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(13);
        case Qt::Key_Escape:
            return QChar(27);
        case Qt::Key_Backspace:
            return QChar(8);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QChar();
        default:
            break;
    }
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() < 32) return QChar();
    return text.at(0);
}

int keyOfChar(QChar c) {
    switch (c.unicode()) {
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        case 8:
            return Qt::Key_Backspace;
        default:
            return c.toUpper().unicode();
    }
}

// An Alt chord that carries a character (Alt+N): it is a button's or an
// entry's accelerator, never text. Ctrl+Alt is left alone (it types
// characters on some keyboards).
bool altChord(const QKeyEvent* e) {
    const auto mods = e->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !e->text().isEmpty() &&
           e->text().at(0).isPrint();
}

// The key combination of a key press; nothing for a lone modifier key.
std::optional<QKeyCombination> pressedKey(const QKeyEvent* e) {
    const int key = e->key();
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control ||
        key == Qt::Key_Alt || key == Qt::Key_Meta)
        return std::nullopt;
    return QKeyCombination(e->modifiers(), Qt::Key(key));
}

}  // namespace

Form::Form(QObject* owner) : QDialog(nullptr), owner_(owner) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    own(owner, this);
    if (qApp) qApp->installEventFilter(this);
}

Form::~Form() {
    // Deleted without Free(): FormDestroy of this class cannot run any more,
    // but the forms it owns still get theirs before they go.
    if (!destroying_) {
        destroying_ = true;
        for (QObject* o : ownedBy(this))
            if (auto* f = qobject_cast<Form*>(o)) f->BeforeDestruction();
    }
    freeOwned(this);
}

void Form::AfterConstruction() {
    if (created_) return;
    created_ = true;
    FormCreate(this);
}

void Form::BeforeDestruction() noexcept {
    if (destroying_) return;
    destroying_ = true;
    // Out of sight while the form is whole: hiding takes the focus out of
    // its controls, and their exit handlers reach into the form. Left to the
    // base class's destructor, they would run on a form half taken apart.
    guardAlways(this, [&] { hide(); });
    guardAlways(this, [&] { FormDestroy(this); });
    for (QObject* o : ownedBy(this))
        if (auto* f = qobject_cast<Form*>(o)) f->BeforeDestruction();
}

void Form::Free() {
    BeforeDestruction();
    delete this;
}

void Form::Release() {
    deleteLater();
}

void Form::Show() {
    AfterConstruction();
    EnsureComponents();  // the show handler finds them built
    if (!isVisible()) DoShow();
    show();
    raise();
    activateWindow();
}

int Form::ShowModal() {
    if (loop_ || isVisible())
        throw std::runtime_error("Não é possível tornar modal uma janela visível");
    AfterConstruction();
    EnsureComponents();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    struct Restore {
        Form* f;
        ~Restore() {
            f->loop_ = nullptr;
            if (f->isVisible()) f->hide();
            f->setWindowModality(Qt::NonModal);
        }
    } restore{this};

    DoShow();
    loop_ = &loop;
    show();
    raise();
    activateWindow();

    EventLoopScope scope;
    for (;;) {
        if (modalResult_ == mrNone && isVisible()) loop.exec(QEventLoop::DialogExec);
        if (!isVisible()) {
            if (modalResult_ == mrNone) modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone && closeModal()) break;
    }
    return modalResult_;
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (loop_ && result != mrNone) loop_->quit();
}

bool Form::runCloseQuery() {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    return canClose;
}

bool Form::closeModal() {
    CloseAction action = caNone;
    if (runCloseQuery()) {
        action = caHide;
        FormClose(this, action);
    }
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    hide();
    if (action == caFree) Release();
    return true;
}

bool Form::closeNonModal() {
    if (!runCloseQuery()) return false;
    CloseAction action = caHide;
    FormClose(this, action);
    switch (action) {
        case caNone:
            return false;
        case caHide:
            hide();
            break;
        case caFree:
            hide();
            Release();
            break;
        case caMinimize:
            showMinimized();
            return false;
    }
    return true;
}

void Form::Close() {
    if (loop_)
        SetModalResult(mrCancel);
    else
        closeNonModal();
}

void Form::closeEvent(QCloseEvent* e) {
    // The title bar's close button: the same steps as Close().
    e->ignore();
    if (loop_) {
        SetModalResult(mrCancel);
        return;
    }
    guard(this, [&] { closeNonModal(); });
}

void Form::hideEvent(QHideEvent* e) {
    if (loop_) loop_->quit();
    QDialog::hideEvent(e);
}

void Form::keyPressEvent(QKeyEvent* e) {
    // A form is not a dialog box: Escape and Enter mean nothing by themselves.
    QWidget::keyPressEvent(e);
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::WindowActivate:
            guard(this, [&] { FormActivate(this); });
            break;
        case QEvent::DeferredDelete:
            BeforeDestruction();
            break;
        default:
            break;
    }
    return QDialog::event(e);
}

QWidget* Form::ActiveControl() const {
    return focusWidget();
}

void Form::SetActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        rethrowDeferred();
        return;
    }
    QWidget* w = focusWidget();
    if (!w) return;
    const bool had = w->hasFocus();
    w->clearFocus();
    if (!had) {
        // The window is not the active one, so Qt sends no focus-out: the
        // control still has to hand over its pending text.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
    rethrowDeferred();
}

void Form::SelectNext(bool forward) {
    focusNextPrevChild(forward);
    rethrowDeferred();
}

void Form::SetTabOrder(const QList<QWidget*>& controls) {
    // The focus chain of the window, in order: the stops a container stands for.
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) chain << w;
    QList<QWidget*> stops;
    for (QWidget* control : controls) {
        if (!control) continue;
        if (control->focusPolicy() & Qt::TabFocus) {
            stops << control;
            continue;
        }
        for (QWidget* w : chain)
            if (control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops << w;
    }
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void Form::SetPopupMenu(ui::PopupMenu* menu) {
    popupMenu_ = menu;
    if (menu) menu->AttachTo(this);
}

ui::PopupMenu* Form::PopupMenu() const {
    ensureComponents();
    return popupMenu_;
}

QList<QObject*> Form::Components() const {
    ensureComponents();
    return components(this);
}

QObject* Form::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    ensureComponents();
    return findChild<QObject*>(name);
}

void Form::EnsureComponents() {
    // A form being freed builds nothing: what it never built has nothing to free.
    if (componentsBuilt_ || destroying_) return;
    componentsBuilt_ = true;
    BuildComponents();
}

void Form::setVisible(bool visible) {
    if (visible) EnsureComponents();
    QDialog::setVisible(visible);
}

MenuItem* Form::shortCutItem(QWidget* receiver, const QKeyEvent* e) const {
    const std::optional<QKeyCombination> pressed = pressedKey(e);
    return pressed ? FindShortCutItem(receiver, *pressed) : nullptr;
}

bool Form::previewKey(QWidget* receiver, QKeyEvent* e) {
    const QChar typed = typedChar(e);
    if (typed.isNull()) return false;
    QChar key = typed;
    bool ran = false;
    QPointer<Form> self(this);
    guard(this, [&] {
        FormKeyPress(this, key);
        ran = true;
    });
    e->accept();
    if (!self || !ran || key.isNull()) return true;  // swallowed

    // Deliver the key ourselves, with Qt's usual climb to the parents, so
    // that the preview sees it exactly once.
    std::optional<QKeyEvent> replaced;
    QKeyEvent* toSend = e;
    if (key != typed) {
        replaced.emplace(QEvent::KeyPress, keyOfChar(key), Qt::NoModifier, QString(key));
        toSend = &*replaced;
    }
    QPointer<QWidget> target(receiver);
    delivering_ = true;
    QCoreApplication::sendEvent(receiver, toSend);
    if (self) delivering_ = false;
    e->accept();
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || delivering_) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // The key goes to the focused control, or to the window when no control
    // has the focus. A pop-up menu's shortcut is taken before the control
    // sees the key: the override is claimed (so neither the control nor Qt's
    // own shortcuts act on it) and the entry clicked when the key arrives.
    if (MenuItem* item = shortCutItem(w, ke)) {
        ke->accept();
        if (t == QEvent::KeyPress) item->trigger();  // as a click in the menu
        return true;
    }
    // No accelerator took the chord (no button of the letter, or a disabled
    // one): it ends here instead of typing its letter into the control.
    if (t == QEvent::KeyPress && altChord(ke)) {
        ke->accept();
        return true;
    }
    if (t == QEvent::ShortcutOverride || !keyPreview_) return false;
    return previewKey(w, ke);
}

}  // namespace ui
