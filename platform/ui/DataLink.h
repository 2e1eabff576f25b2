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
#include "platform/ui/UiExport.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

namespace ui {

class KORVA_UI_EXPORT DataLink {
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
    using Handler = std::function<void(QObject* sender)>;

    QObject* control() const { return control_; }

    // A change typed into the control: the row goes into edit mode (an
    // unbound control takes any change), the change stays pending until
    // handOver, and `onChange` runs. A row that cannot change reloads the
    // control instead.
    void changeTyped(const Handler& onChange);
    // Hands the pending change, as read by `text`, over to the field.
    void handOver(const std::function<QString()>& text);
    // Runs `apply` as the control's handler: true means the change took, and
    // `onChange` runs; false or an error reloads the control from its field.
    void applyChange(const std::function<bool()>& apply, const Handler& onChange);
    // Runs one of the control's event handlers, if set, through the guard.
    void fire(const Handler& handler);

    // Runs `write` with its echo muted (see writing_).
    template <class F>
    void writeMuted(F&& write) {
        writing_ = true;
        struct Reset {
            bool& w;
            ~Reset() { w = false; }
        } reset{writing_};
        std::forward<F>(write)();
    }

    // True while the control itself writes to its field (so the echo of that
    // write does not reload the control).
    bool writing_ = false;
    // The control holds a change its field has not got yet.
    bool modified_ = false;

private:
    void connectSource();
    QObject* control_;
    QPointer<db::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection conn_[4];
};

// A control's text into its field. An emptied text is null, as the database
// takes it: the window's own checks for a missing value see it so.
void SetFieldText(db::Field& field, const QString& text);

// The longest text a control may hand to `field`: the width of a sized text
// column; 0 when there is no such limit (numbers, dates, long texts).
int TextLimit(const db::Field* field);

// Every control bound to `dataSet` hands its pending change to its field.
KORVA_UI_EXPORT void UpdateRecord(db::Query* dataSet);

// Before a control moves the query: pending changes of the bound controls go
// to the fields, then a changed row is posted and an untouched new row dropped.
KORVA_UI_EXPORT void CheckBrowseMode(db::Query* dataSet);

}  // namespace ui
