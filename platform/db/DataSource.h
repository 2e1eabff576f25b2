#pragma once
// Links data-aware controls to a Query and tells them when its data or state
// changes. Controls never talk to the Query's internals.

#include "platform/db/DbExport.h"

#include <QObject>
#include <QPointer>

namespace db {

class Query;
class Field;

class KORVA_DB_EXPORT DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    explicit DataSource(Query* dataSet, QObject* parent = nullptr);

    Query* DataSet() const;
    void SetDataSet(Query* q);

Q_SIGNALS:
    // The whole data set changed: opened, closed, reopened, rows added or removed.
    void dataSetChanged();
    // The current row moved, or its values were reloaded (post, cancel).
    void recordChanged();
    // One field of the current row got a new value (nullptr: several fields).
    void fieldChanged(db::Field* field);
    // Inactive / browse / edit / insert changed.
    void stateChanged();

private:
    QPointer<QObject> dataSet_;
    QMetaObject::Connection c1_, c2_, c3_, c4_;
};

}  // namespace db
