/*
 * Joins a control to one field of a data source's query. The source's signals arrive as
 * DataChanged calls, unless writing_ is set; user changes go the other way through applyChange,
 * which reloads the control when they fail. Links register in one static list, which UpdateRecord
 * walks to bring text still held in controls into the fields before a post.
 */
#include "platform/ui/DataLink.h"

#include "platform/ui/Guard.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {
std::vector<DataLink*>& links() {
    static std::vector<DataLink*> list;
    return list;
}
}  // namespace

DataLink::DataLink(QObject* control) : control_(control) {
    links().push_back(this);
}

DataLink::~DataLink() {
    // The control can outlive this base part of it during destruction, so the connections, whose
    // lambdas hold this link, must end here.
    for (auto& c : conn_) QObject::disconnect(c);
    std::erase(links(), this);
}

void DataLink::SetDataSource(db::DataSource* source) {
    source_ = source;
    connectSource();
    DataChanged();
}

void DataLink::SetDataField(const QString& name) {
    fieldName_ = name;
    DataChanged();
}

void DataLink::connectSource() {
    for (auto& c : conn_) QObject::disconnect(c);
    if (!source_) return;
    auto reload = [this] {
        if (!writing_) DataChanged();
    };
    conn_[0] = QObject::connect(source_, &db::DataSource::dataSetChanged, control_, reload);
    conn_[1] = QObject::connect(source_, &db::DataSource::recordChanged, control_, reload);
    conn_[2] = QObject::connect(source_, &db::DataSource::stateChanged, control_, reload);
    conn_[3] =
        QObject::connect(source_, &db::DataSource::fieldChanged, control_, [this](db::Field* f) {
            if (writing_) return;
            // A null field counts as a change to whichever field is bound; names compare without
            // regard to case.
            if (!f || f->FieldName().compare(fieldName_, Qt::CaseInsensitive) == 0) DataChanged();
        });
}

db::Query* DataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

db::Field* DataLink::Field() const {
    db::Query* q = DataSet();
    if (!q || !q->Active() || fieldName_.isEmpty()) return nullptr;
    return q->FindField(fieldName_);
}

bool DataLink::Editing() const {
    db::Query* q = DataSet();
    return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

bool DataLink::Edit() {
    db::Query* q = DataSet();
    // A query that cannot change refuses the keystroke silently.
    if (!q || !q->Active() || q->ReadOnly) return false;
    if (!Editing()) writeMuted([q] { q->Edit(); });
    return true;
}

void DataLink::changeTyped(const Handler& onChange) {
    applyChange(
        [this] {
            // The row cannot be changed (closed query, read-only, a refused edit).
            if (DataSource() != nullptr && !Edit()) return false;
            modified_ = true;
            return true;
        },
        onChange);
}

void DataLink::handOver(const std::function<QString()>& text) {
    // Leaving a control nobody typed in must not put the row into edit mode.
    if (!modified_) return;
    db::Field* f = Field();
    if (!f) {
        modified_ = false;
        return;
    }
    Edit();
    // A refused value stays pending, so the next hand-over tries it again.
    writeMuted([&] { SetFieldText(*f, text()); });
    modified_ = false;
}

void DataLink::applyChange(const std::function<bool()>& apply, const Handler& onChange) {
    // Stays false if apply throws as well as if it refuses; both put the field's value back and
    // skip the handler.
    bool ok = false;
    guard(control_, [&] { ok = apply(); });
    if (!ok) {
        DataChanged();
        return;
    }
    fire(onChange);
}

void DataLink::fire(const Handler& handler) {
    guard(control_, [&] {
        if (handler) handler(control_);
    });
}

void SetFieldText(db::Field& field, const QString& text) {
    if (text.isEmpty())
        field.Clear();
    else
        field.SetAsString(text);
}

int TextLimit(const db::Field* field) {
    // A string field of size 20 gives 20; no field, another kind or no positive size gives 0.
    return field && field->Kind() == db::FieldKind::String && field->Size() > 0 ? field->Size() : 0;
}

void UpdateRecord(db::Query* dataSet) {
    if (!dataSet) return;
    // UpdateData may create or destroy links, so the walk uses a copy and looks each pointer up in
    // the live list before touching it.
    const std::vector<DataLink*> snapshot = links();
    for (DataLink* link : snapshot)
        if (std::find(links().begin(), links().end(), link) != links().end() &&
            link->DataSet() == dataSet)
            link->UpdateData();
}

void CheckBrowseMode(db::Query* dataSet) {
    if (!dataSet || !dataSet->Active()) return;
    const auto state = dataSet->State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) return;
    // Must precede the Modified test, since the text handed over may be the row's only change. A
    // row still unmodified after that is cancelled, so an untouched insert is not stored.
    UpdateRecord(dataSet);
    if (dataSet->Modified())
        dataSet->Post();
    else
        dataSet->Cancel();
}

}  // namespace ui
