#pragma once
// Components of a window, as the system's code sees them: every named object
// under a window (controls, menus, menu entries, data sources, queries), in
// the order they were created, each container before what it holds; and
// their class names ("TSpeedButton", "TMenuItem", "TDBGrid", ...).
//
// A toolkit class names itself with Q_CLASSINFO("ClassName", "T...") in its
// own declaration; a class without one (or a subclass without its own
// Q_OBJECT) reports the Qt class name, so an exact match on a class name
// never takes a subclass for its base.

#include "platform/ui/UiExport.h"

#include <QList>
#include <QObject>
#include <QString>

namespace ui {

KORVA_UI_EXPORT QString ClassName(const QObject* object);

// Named descendants of root (objectName set, not Qt's internal "qt_" parts),
// depth first, children in creation order.
QList<QObject*> components(const QObject* root);

// Owned objects that live outside Qt's parent tree (a window owned by a
// non-window object): they are freed with their owner, last owned first.
// Owning a widget by a widget makes it a child (a window stays a window).
void own(QObject* owner, QObject* owned);
// Everything `owner` owns: its Qt children and the objects given by own().
QList<QObject*> ownedBy(const QObject* owner);
// Frees what own() attached to owner, last first (also done by the owner's destruction).
void freeOwned(QObject* owner);

// A component that its window builds the first time it is used, not with
// the window: for what the clerk needs only on request (a printout's report
// definitions), so that building it does not hold back the window's first
// paint. Built as T(owner) and owned by `owner`, as a component built with
// the window is; T need only be declared where the window is. (A window that
// builds all its components on first use: ui::Form::BuildComponents.)
template <class T>
class BuiltOnFirstUse {
public:
    explicit BuiltOnFirstUse(QObject* owner) : owner_(owner) {}
    BuiltOnFirstUse(const BuiltOnFirstUse&) = delete;
    BuiltOnFirstUse& operator=(const BuiltOnFirstUse&) = delete;

    T* get() {
        if (!object_) object_ = new T(owner_);
        return object_;
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }

private:
    QObject* owner_;
    T* object_ = nullptr;  // a child of owner_, freed with it
};

}  // namespace ui
