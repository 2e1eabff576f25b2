#pragma once
// Pop-up menus built from a table: each row names the member it fills, the
// entry's component name, caption and shortcut, and the window's handler its
// click runs. The base windows build their menus through it, so every entry is
// made, named and connected the same way.

#include "platform/ui/MenuItem.h"

#include <QKeySequence>
#include <QString>
#include <initializer_list>

namespace framework {

// One row of a menu table. A row without a caption is a separator; a row
// without a handler leaves the entry's click to the caller. `Slot` is what
// keeps the entry: a pointer, or a ui::Component of a window that builds its
// components on first use.
template <class Form, class Slot = ui::MenuItem*>
struct MenuEntry {
    Slot* item;           // where the new entry is kept
    const char* name;     // component name (Latin-1)
    const char* caption;  // UTF-8, "&" marks the mnemonic; nullptr for a separator
    QKeySequence shortCut = {};
    void (Form::*onClick)(QObject* sender) = nullptr;
};

// Appends the rows to `menu` in their order. `suffix` is added to every
// component name (the digit of a grid's menu, "Adiciona" + "1").
template <class Form, class Slot>
void addMenuEntries(Form* form, ui::PopupMenu* menu,
                    std::initializer_list<MenuEntry<Form, Slot>> entries,
                    const QString& suffix = {}) {
    for (const MenuEntry<Form, Slot>& e : entries) {
        const QString name = QString::fromLatin1(e.name) + suffix;
        ui::MenuItem* item = e.caption
                                 ? menu->AddItem(name, QString::fromUtf8(e.caption), e.shortCut)
                                 : menu->AddSeparator(name);
        if (e.onClick) item->OnClick = [form, h = e.onClick](QObject* s) { (form->*h)(s); };
        *e.item = item;
    }
}

}  // namespace framework
