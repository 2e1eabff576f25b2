#pragma once
// Lookup combo box: lists the ListField of every row of a list data source
// and stands for the KeyField of the chosen row. Setting KeyValue (or the
// user choosing an entry) moves the list query to that row. Optionally bound
// to a data field, which then gets the chosen key and whose value the box
// shows (a move of the data row does not move the list query); bound to
// none, it is a plain selector.

#include "platform/ui/DataLink.h"
#include "platform/ui/UiExport.h"

#include <QComboBox>
#include <QVariant>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT DBLookupComboBox : public QComboBox, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBLookupComboBox")
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    db::DataSource* ListSource() const { return list_; }
    void SetListSource(db::DataSource* source);
    const QString& KeyField() const { return keyField_; }
    void SetKeyField(const QString& name);
    const QString& ListField() const { return listField_; }
    void SetListField(const QString& name);

    // The key of the shown entry; null when none is shown.
    QVariant KeyValue() const { return key_; }
    // Shows the entry with that key and moves the list query to its row; an
    // unknown key shows no entry and leaves the list query where it is.
    void SetKeyValue(const QVariant& key);
    QString Text() const { return currentText(); }

    void DataChanged() override;

    std::function<void(QObject* sender)> OnChange;

private:
    void reloadList();
    int indexOfKey(const QVariant& key) const;
    void picked(int index);
    void show(int index);

    QPointer<db::DataSource> list_;
    QString keyField_, listField_;
    QVariant key_;
    std::vector<QVariant> keys_;
    QMetaObject::Connection listConn_;
    bool loading_ = false;
};

}  // namespace ui
