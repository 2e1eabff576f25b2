#pragma once
// Menu entries and pop-up menus.
//
// A MenuItem is an action with a caption ("-" makes a separator), a shortcut
// and a click handler run through the guard. A PopupMenu attached to a control
// opens on the control's context-menu request. Its entries' shortcuts are
// dispatched by the window (ui::Form): they work while the focus is anywhere
// in that control, and for a menu attached to the window itself whenever the
// window is active, also when no control has the focus; either way ahead of
// the focused control's own use of the key. An Enter shortcut answers both
// Enter keys. The menu shows each shortcut as the user knows it ("Alt+Enter").

#include "platform/ui/UiExport.h"

#include <QAction>
#include <QKeyCombination>
#include <QKeySequence>
#include <QMenu>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT MenuItem : public QAction {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TMenuItem")
    // The caption without the shortcut label: what translations set.
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit MenuItem(QObject* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    QKeySequence ShortCut() const { return shortCut_; }
    void SetShortCut(const QKeySequence& key);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { setVisible(on); }

    // True when `pressed` is this entry's shortcut (either Enter key for an
    // Enter shortcut); the enabled state is not consulted.
    bool IsShortCut(QKeyCombination pressed) const;

    std::function<void(QObject* sender)> OnClick;
    // Runs OnClick through the guard; a disabled entry does nothing.
    void Click();

private:
    void showText();
    QString caption_;
    QKeySequence shortCut_;
};

// A shortcut as a menu shows it: the key names of the desktop, with the
// Enter key called "Enter" ("Alt+Enter", "Ctrl+Del", "Esc").
KORVA_UI_EXPORT QString ShortCutToText(const QKeySequence& key);

class KORVA_UI_EXPORT PopupMenu : public QMenu {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TPopupMenu")
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    // Adds an entry (named `name`, for Components()) at the end.
    MenuItem* AddItem(const QString& name, const QString& caption,
                      const QKeySequence& shortCut = QKeySequence());
    MenuItem* AddSeparator(const QString& name);
    void Add(MenuItem* item);
    QList<MenuItem*> Items() const;

    // Makes this the pop-up menu of control (see the header's comment).
    void AttachTo(QWidget* control);
    void Popup(const QPoint& globalPos) { popup(globalPos); }

private:
    QList<QWidget*> attached_;
};

// Attaches `menu` as the pop-up menu of `control`.
inline void SetPopupMenu(QWidget* control, PopupMenu* menu) {
    menu->AttachTo(control);
}

// The enabled entry, among the pop-up menus attached to `focused` and to its
// parents up to its window, whose shortcut is `pressed`: the menu nearest to
// the focused control first, the window's own last. nullptr when none.
MenuItem* FindShortCutItem(QWidget* focused, QKeyCombination pressed);

}  // namespace ui
