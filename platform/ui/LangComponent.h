#pragma once
// A window's translation component: for each translated item (a caption, a
// hint, a window title, a grid column title, ...) its text in the three
// languages, and named strings (IDS_0, IDS_1, ...) that the window's code asks
// for in the active language. An empty text keeps the Portuguese one.
//
// Linked to a dispatcher, it applies the active language as items are added
// (so a window created later shows the current language from the start) and
// again on every change of the dispatcher's language.

#include "platform/ui/LangDispatcher.h"
#include "platform/ui/UiExport.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

namespace ui {

class KORVA_UI_EXPORT LangComponent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TLangComponent")
public:
    // Links to `dispatcher`, or to LangDispatcher::Default() when null.
    explicit LangComponent(QObject* parent = nullptr, LangDispatcher* dispatcher = nullptr);

    LangDispatcher* Dispatcher() const { return dispatcher_; }
    void SetDispatcher(LangDispatcher* dispatcher);
    // The dispatcher's active language; 1 without a dispatcher.
    int ActiveLanguage() const;

    // Caption of a control, action or window ("text", "title" of a group
    // box, "windowTitle" of a window). An empty Portuguese text takes the
    // target's current caption.
    void AddCaption(QObject* target, const QString& pt, const QString& es = QString(),
                    const QString& en = QString());
    void AddHint(QObject* target, const QString& pt, const QString& es = QString(),
                 const QString& en = QString());
    // Any Qt property of the target.
    void AddProperty(QObject* target, const char* property, const QString& pt,
                     const QString& es = QString(), const QString& en = QString());
    // Anything else (a grid column's title): the setter gets the text.
    void AddSetter(std::function<void(const QString&)> setter, const QString& pt,
                   const QString& es = QString(), const QString& en = QString());

    // Named strings.
    void AddString(const QString& id, const QString& pt, const QString& es = QString(),
                   const QString& en = QString());
    // The string in the active language (Portuguese when that text is empty);
    // an unknown id gives an empty text.
    QString GetTextOrDefault(const QString& id) const;

    // Applies the active language to every item.
    void Translate();

private:
    struct Item {
        QPointer<QObject> target;  // null for setter items
        QByteArray property;
        std::function<void(const QString&)> setter;
        QStringList texts;  // index 0 Portuguese
    };
    QString pick(const QStringList& texts) const;
    void apply(const Item& item) const;
    void add(Item item);

    QPointer<LangDispatcher> dispatcher_;
    QMetaObject::Connection link_;
    std::vector<Item> items_;
    QHash<QString, QStringList> strings_;
};

}  // namespace ui
