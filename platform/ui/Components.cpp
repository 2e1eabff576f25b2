/*
 * Names, lists and owns objects on top of Qt's parent tree. Ownership normally is Qt parenting; a
 * widget owned by a non-widget goes into a hidden list object that is itself a child of the owner,
 * so it is freed with the owner or earlier through freeOwned.
 */
#include "platform/ui/Components.h"

#include <QMetaClassInfo>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

QString ClassName(const QObject* object) {
    if (!object) return QString();
    const QMetaObject* mo = object->metaObject();
    const int i = mo->indexOfClassInfo("ClassName");
    // The lookup also finds entries of base classes; only one at or past the class's own offset
    // counts, so a subclass without its own entry reports its C++ name.
    if (i >= mo->classInfoOffset()) return QString::fromLatin1(mo->classInfo(i).value());
    return QString::fromLatin1(mo->className());
}

namespace {

void collect(const QObject* parent, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.append(child);
        // Descends into skipped children too, so named controls inside unnamed containers are
        // found.
        collect(child, out);
    }
}

// Holder of the objects an owner keeps outside Qt's parent tree.
class OwnedList : public QObject {
public:
    explicit OwnedList(QObject* owner) : QObject(owner) {}
    ~OwnedList() override { freeAll(); }
    void freeAll() {
        while (!items.empty()) {
            QPointer<QObject> p = items.back();
            // Removed before the delete, so a destructor that changes the list finds it
            // consistent. Objects already deleted elsewhere have become null, which delete
            // ignores.
            items.pop_back();
            delete p.data();
        }
    }
    std::vector<QPointer<QObject>> items;
};

OwnedList* ownedList(const QObject* owner, bool create) {
    for (QObject* c : owner->children())
        if (auto* list = dynamic_cast<OwnedList*>(c)) return list;
    return create ? new OwnedList(const_cast<QObject*>(owner)) : nullptr;
}

}  // namespace

QList<QObject*> components(const QObject* root) {
    QList<QObject*> out;
    if (root) collect(root, out);
    return out;
}

void own(QObject* owner, QObject* owned) {
    if (!owner || !owned) return;
    auto* ownedWidget = qobject_cast<QWidget*>(owned);
    auto* ownerWidget = qobject_cast<QWidget*>(owner);
    if (!ownedWidget) {
        owned->setParent(owner);
    } else if (ownerWidget) {
        // Passing the flags keeps a window a window; setParent without them would embed it in the
        // owner.
        ownedWidget->setParent(ownerWidget, ownedWidget->windowFlags());
    } else {
        // Qt allows a widget only a widget as parent.
        ownedList(owner, true)->items.emplace_back(owned);
    }
}

QList<QObject*> ownedBy(const QObject* owner) {
    QList<QObject*> out;
    if (!owner) return out;
    for (QObject* c : owner->children())
        if (!dynamic_cast<OwnedList*>(c)) out.append(c);
    if (OwnedList* list = ownedList(owner, false))
        for (const auto& p : list->items)
            if (p) out.append(p.data());
    return out;
}

// Frees only the listed widgets, newest first; ordinary children stay with Qt.
void freeOwned(QObject* owner) {
    if (OwnedList* list = ownedList(owner, false)) list->freeAll();
}

}  // namespace ui
