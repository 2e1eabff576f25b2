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

}  // namespace ui
