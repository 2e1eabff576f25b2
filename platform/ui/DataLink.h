#pragma once
// What every data-aware control shares: the data source and field it is
// bound to, the notifications it reacts to, and the hand-over of a pending
// edit to the field.
//
// Controls hold their typed text until they lose the focus; code that saves
// a row without moving the focus first calls UpdateRecord(query), which makes
// every control bound to that query hand over what it holds.

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QPointer>
#include <QString>

namespace ui {

class DataLink {
public:
    explicit DataLink(QObject* control);
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const { return fieldName_; }
    void SetDataField(const QString& name);

    db::Query* DataSet() const;
    // The bound field of the current row; nullptr when the query is closed,
    // no field is named, or the query has no such field.
    db::Field* Field() const;
    bool Editing() const;  // the query is in edit or insert state
    // Puts the query into edit mode for a change coming from the control;
    // false (and nothing changes) when the query is closed or read-only.
    // A refusal by the query's own events passes on as its exception.
    bool Edit();

    // Writes the control's pending change into the field.
    virtual void UpdateData() {}
    // The row, the field's value or the query's state changed: show it.
    virtual void DataChanged() = 0;

protected:
    QObject* control() const { return control_; }
    // True while the control itself writes to its field (so the echo of that
    // write does not reload the control).
    bool writing_ = false;

private:
    void connectSource();
    QObject* control_;
    QPointer<db::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection conn_[4];
};

// Every control bound to `dataSet` hands its pending change to its field.
void UpdateRecord(db::Query* dataSet);

// Before a control moves the query: pending changes of the bound controls go
// to the fields, then a changed row is posted and an untouched new row dropped.
void CheckBrowseMode(db::Query* dataSet);

}  // namespace ui
