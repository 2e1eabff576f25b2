#include "platform/ui/MenuItem.h"

#include "platform/ui/Guard.h"

#include <QPointer>

namespace ui {

MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this](bool) { Click(); });
}

QString MenuItem::Caption() const {
    return isSeparator() ? QStringLiteral("-") : text();
}

void MenuItem::SetCaption(const QString& caption) {
    setSeparator(caption == QLatin1String("-"));
    setText(caption);
}

void MenuItem::SetShortCut(const QKeySequence& key) {
    QList<QKeySequence> keys{key};
    // The numeric keypad's Enter is the same key to the user.
    if (key.count() == 1) {
        const QKeyCombination k = key[0];
        if (k.key() == Qt::Key_Return)
            keys << QKeySequence(
                QKeyCombination(k.keyboardModifiers() | Qt::KeypadModifier, Qt::Key_Enter));
    }
    setShortcuts(key.isEmpty() ? QList<QKeySequence>{} : keys);
}

void MenuItem::Click() {
    if (!isEnabled()) return;
    guard(this, [&] {
        if (OnClick) OnClick(this);
    });
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {}

MenuItem* PopupMenu::AddItem(const QString& name, const QString& caption,
                             const QKeySequence& shortCut) {
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    item->SetCaption(caption);
    if (!shortCut.isEmpty()) item->SetShortCut(shortCut);
    Add(item);
    return item;
}

MenuItem* PopupMenu::AddSeparator(const QString& name) {
    return AddItem(name, QStringLiteral("-"));
}

void PopupMenu::Add(MenuItem* item) {
    if (!item->parent()) item->setParent(this);
    addAction(item);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    for (QWidget* w : attached_) w->addAction(item);
}

QList<MenuItem*> PopupMenu::Items() const {
    QList<MenuItem*> items;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<MenuItem*>(a)) items << m;
    return items;
}

void PopupMenu::AttachTo(QWidget* control) {
    if (!control || attached_.contains(control)) return;
    attached_ << control;
    connect(control, &QObject::destroyed, this, [this, control] { attached_.removeAll(control); });
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<QWidget> c(control);
    connect(control, &QWidget::customContextMenuRequested, this, [this, c](const QPoint& pos) {
        if (c) popup(c->mapToGlobal(pos));
    });
    for (QAction* a : actions()) control->addAction(a);
}

}  // namespace ui
