/*
 * Relays four signals of one Query under its own name, so listeners stay connected to the
 * DataSource while the Query behind it is swapped.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Query.h"

namespace db {

DataSource::DataSource(Query* dataSet, QObject* parent) : QObject(parent) {
    SetDataSet(dataSet);
}

Query* DataSource::DataSet() const {
    return qobject_cast<Query*>(dataSet_.data());
}

void DataSource::SetDataSet(Query* q) {
    if (dataSet_ == q) return;
    // Without this, a replaced query that is still alive would go on signalling through this
    // object.
    for (auto* c : {&c1_, &c2_, &c3_, &c4_}) QObject::disconnect(*c);
    dataSet_ = q;
    if (q) {
        c1_ = connect(q, &Query::dataSetChanged, this, &DataSource::dataSetChanged);
        c2_ = connect(q, &Query::recordChanged, this, &DataSource::recordChanged);
        c3_ = connect(q, &Query::fieldChanged, this, &DataSource::fieldChanged);
        c4_ = connect(q, &Query::stateChanged, this, &DataSource::stateChanged);
    }
    // Bound controls re-read everything from the new data set.
    Q_EMIT dataSetChanged();
}

}  // namespace db
