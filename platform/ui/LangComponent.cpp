/*
 * Puts texts in the active language into Qt properties and setter callbacks, and looks up named
 * strings in that language. The methods that register an item end in add, which applies the text
 * at once and then stores the item, so Translate can apply it again when the linked dispatcher
 * signals a change. Named strings are picked at the moment of the call, so a caller that keeps one
 * must ask again after a language change.
 */
#include "platform/ui/LangComponent.h"

#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"

#include <QGroupBox>
#include <QWidget>

namespace ui {

namespace {

const char* captionProperty(const QObject* target) {
    // A menu entry's text also carries its shortcut label; its caption is apart.
    if (qobject_cast<const MenuItem*>(target)) return "Caption";
    if (auto* w = qobject_cast<const QWidget*>(target)) {
        // The window test comes first, so a group box that is itself a window gets windowTitle,
        // not title.
        if (w->isWindow()) return "windowTitle";
        if (qobject_cast<const QGroupBox*>(w)) return "title";
    }
    return "text";
}

}  // namespace

LangComponent::LangComponent(QObject* parent, LangDispatcher* dispatcher) : QObject(parent) {
    SetDispatcher(dispatcher ? dispatcher : LangDispatcher::Default());
}

void LangComponent::SetDispatcher(LangDispatcher* dispatcher) {
    // Without this the former dispatcher would go on triggering Translate after a switch.
    disconnect(link_);
    dispatcher_ = dispatcher;
    if (dispatcher)
        link_ =
            connect(dispatcher, &LangDispatcher::languageChanged, this, &LangComponent::Translate);
    Translate();
}

int LangComponent::ActiveLanguage() const {
    return dispatcher_ ? dispatcher_->ActiveLanguage() : 1;
}

QString LangComponent::pick(const QStringList& texts) const {
    const int i = ActiveLanguage() - 1;
    // With texts {"Sair", "", "Exit"}, language 3 gives i = 2 and "Exit"; language 2 gives i = 1,
    // finds an empty text and falls back to "Sair".
    if (i > 0 && i < texts.size() && !texts.at(i).isEmpty()) return texts.at(i);
    return texts.value(0);
}

void LangComponent::apply(const Item& item) const {
    const QString text = pick(item.texts);
    // The target is a QPointer that turns null when its object is destroyed, so such an item is
    // skipped here.
    if (item.setter)
        item.setter(text);
    else if (item.target)
        item.target->setProperty(item.property.constData(), text);
}

void LangComponent::add(Item item) {
    apply(item);
    items_.push_back(std::move(item));
}

void LangComponent::AddProperty(QObject* target, const char* property, const QString& pt,
                                const QString& es, const QString& en) {
    if (!target) return;
    // The current text is captured once, before add overwrites it, so a later return to language 1
    // can restore it.
    const QString base = pt.isEmpty() ? target->property(property).toString() : pt;
    add({target, QByteArray(property), {}, {base, es, en}});
}

void LangComponent::AddCaption(QObject* target, const QString& pt, const QString& es,
                               const QString& en) {
    AddProperty(target, captionProperty(target), pt, es, en);
}

void LangComponent::AddHint(QObject* target, const QString& pt, const QString& es,
                            const QString& en) {
    AddProperty(target, "toolTip", pt, es, en);
}

void LangComponent::AddSetter(std::function<void(const QString&)> setter, const QString& pt,
                              const QString& es, const QString& en) {
    if (!setter) return;
    add({nullptr, QByteArray(), std::move(setter), {pt, es, en}});
}

void LangComponent::AddString(const QString& id, const QString& pt, const QString& es,
                              const QString& en) {
    strings_.insert(id, {pt, es, en});
}

QString LangComponent::GetTextOrDefault(const QString& id) const {
    const auto it = strings_.constFind(id);
    return it == strings_.cend() ? QString() : pick(*it);
}

void LangComponent::Translate() {
    for (const Item& item : items_) apply(item);
}

}  // namespace ui
