#include "platform/ui/MenuItem.h"

#include "platform/ui/Guard.h"

#include <QPointer>

namespace ui {

namespace {

bool isEnterKey(Qt::Key key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keypad modifier only tells which of two equal keys was pressed.
Qt::KeyboardModifiers withoutKeypad(Qt::KeyboardModifiers m) {
    return m & ~Qt::KeypadModifier;
}

}  // namespace

QString ShortCutToText(const QKeySequence& key) {
    if (key.isEmpty()) return QString();
    const QKeyCombination k = key[0];
    if (!isEnterKey(k.key())) return key.toString(QKeySequence::NativeText);
    // The desktop calls the key "Return"; on the keyboard and to the clerk it is Enter.
    const QKeySequence asReturn(
        QKeyCombination(withoutKeypad(k.keyboardModifiers()), Qt::Key_Return));
    QString text = asReturn.toString(QKeySequence::NativeText);
    const QString returnName = QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
    if (text.endsWith(returnName)) text.chop(returnName.size());
    return text + QStringLiteral("Enter");
}

MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this](bool) { Click(); });
}

QString MenuItem::Caption() const {
    return isSeparator() ? QStringLiteral("-") : caption_;
}

void MenuItem::SetCaption(const QString& caption) {
    setSeparator(caption == QLatin1String("-"));
    caption_ = caption;
    showText();
}

void MenuItem::SetShortCut(const QKeySequence& key) {
    // Kept here, not in Qt's shortcut map: the window dispatches it (Form).
    shortCut_ = key.isEmpty() ? QKeySequence() : QKeySequence(key[0]);
    showText();
}

void MenuItem::showText() {
    // A separator draws its text beside the line: it has none. The menu shows
    // what follows a tab as the shortcut column.
    if (isSeparator()) {
        setText(QString());
        return;
    }
    setText(shortCut_.isEmpty() ? caption_ : caption_ + u'\t' + ShortCutToText(shortCut_));
}

bool MenuItem::IsShortCut(QKeyCombination pressed) const {
    if (shortCut_.isEmpty()) return false;
    const QKeyCombination own = shortCut_[0];
    if (withoutKeypad(own.keyboardModifiers()) != withoutKeypad(pressed.keyboardModifiers()))
        return false;
    if (isEnterKey(own.key())) return isEnterKey(pressed.key());
    return own.key() == pressed.key();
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
    // The control carries the entries, so the window finds them from the focus.
    for (QAction* a : actions()) control->addAction(a);
}

MenuItem* FindShortCutItem(QWidget* focused, QKeyCombination pressed) {
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        for (QAction* a : w->actions()) {
            auto* item = qobject_cast<MenuItem*>(a);
            if (item && item->isEnabled() && item->IsShortCut(pressed)) return item;
        }
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace ui
