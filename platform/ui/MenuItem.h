#pragma once
// Menu entries and pop-up menus.
//
// A MenuItem is an action with a caption ("-" makes a separator), a shortcut
// and a click handler run through the guard. A PopupMenu attached to a control
// opens on the control's context-menu request, and its entries' shortcuts work
// while the focus is anywhere in that control (for a form: anywhere in the
// window), ahead of the focused control's own use of the key. An Enter
// shortcut answers both Enter keys.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

namespace ui {

class MenuItem : public QAction {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TMenuItem")
public:
    explicit MenuItem(QObject* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    QKeySequence ShortCut() const { return shortcut(); }
    void SetShortCut(const QKeySequence& key);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { setVisible(on); }

    std::function<void(QObject* sender)> OnClick;
    // Runs OnClick through the guard; a disabled entry does nothing.
    void Click();
};

class PopupMenu : public QMenu {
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

}  // namespace ui
