/*
 * Presents a db::Query as a Qt table by keeping a text copy of its rows, so painting a cell does
 * not move the query's current record. Reload reads the copy afresh; the source's signals update
 * just the current row where they can. While a row is being edited or inserted the query cannot
 * move, so the other rows keep their cached text or stay blank. Edits travel the other way:
 * setData moves the query to the cell's row and writes to the field. Rows here count from 0, RecNo
 * from 1.
 */
#include "platform/ui/QueryModel.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RowScan.h"

namespace ui {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::SetDataSource(db::DataSource* source) {
    // The old source is dropped first, or its signals would go on refreshing this model. A null
    // source leaves no connections and an empty table.
    for (auto& c : conn_) disconnect(c);
    source_ = source;
    if (source) {
        conn_[0] =
            connect(source, &db::DataSource::dataSetChanged, this, &QueryModel::onDataSetChanged);
        conn_[1] =
            connect(source, &db::DataSource::recordChanged, this, &QueryModel::refreshCurrent);
        conn_[2] =
            connect(source, &db::DataSource::fieldChanged, this, &QueryModel::refreshCurrent);
        conn_[3] =
            connect(source, &db::DataSource::stateChanged, this, &QueryModel::refreshCurrent);
    }
    Reload();
}

void QueryModel::SetColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    Reload();
}

void QueryModel::AddColumn(GridColumn column) {
    columns_.push_back(std::move(column));
    Reload();
}

// Changes the columns in use and, where the caller defined them, their definition too. Columns
// derived from the query exist in shown_ alone, so their new title lasts until the next Reload.
void QueryModel::SetColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= int(shown_.size())) return;
    shown_[column].Title = title;
    if (column < int(columns_.size())) columns_[column].Title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::SetColumnPickList(int column, const QStringList& items) {
    if (column < 0 || column >= int(shown_.size())) return;
    shown_[column].PickList = items;
    if (column < int(columns_.size())) columns_[column].PickList = items;
}

// Reads whichever record the query stands on. A column whose field is missing gets empty text,
// which keeps both lists aligned with shown_.
QueryModel::Row QueryModel::readCurrent(const db::Query& q) const {
    Row row;
    for (const GridColumn& c : shown_) {
        db::Field* f = const_cast<db::Query&>(q).FindField(c.FieldName);
        row.display << (f ? f->DisplayText() : QString());
        row.edit << (f ? f->AsString() : QString());
    }
    return row;
}

void QueryModel::Reload() {
    beginResetModel();
    rows_.clear();
    db::Query* q = DataSet();
    // Rebuilt at each reload. Without defined columns an active query gives one per field, titled
    // with the field's name.
    shown_ = columns_;
    if (shown_.empty() && q && q->Active())
        for (const QString& name : q->FieldNames()) shown_.push_back({name, name});
    if (q && q->Active()) {
        if (q->State() == db::DataSetState::Browse) {
            scanRows(*q, [&](int) { rows_.push_back(readCurrent(*q)); });
        } else {
            // A row being edited cannot be left: show it, keep the others blank
            // until the next browse-state reload.
            rows_.resize(q->RecordCount());
            // RecNo 3 fills rows_[2]; the check skips a position outside the rows.
            if (q->RecNo() >= 1 && q->RecNo() <= int(rows_.size()))
                rows_[q->RecNo() - 1] = readCurrent(*q);
        }
    }
    endResetModel();
    // Sent after the reset ends, so receivers can already ask for the new rows. -1 means there is
    // no current row.
    Q_EMIT currentRowChanged(q && q->Active() && !q->IsEmpty() ? q->RecNo() - 1 : -1);
}

void QueryModel::onDataSetChanged() {
    db::Query* q = DataSet();
    if (q && q->State() == db::DataSetState::Insert) {
        // The query has one record more than the copy: with 5 rows cached, 6 records and RecNo 3,
        // one row is inserted at index 2 and the old third row moves down.
        if (int(rows_.size()) + 1 == q->RecordCount()) {
            // A new row: it is the current one; the others stay as read.
            const int at = q->RecNo() - 1;
            beginInsertRows(QModelIndex(), at, at);
            rows_.insert(rows_.begin() + at, readCurrent(*q));
            endInsertRows();
            Q_EMIT currentRowChanged(at);
            return;
        }
        // The new row is shown already (its state change came first): reading
        // the rows again now would blank every other row.
        if (int(rows_.size()) == q->RecordCount()) {
            refreshCurrent();
            return;
        }
    }
    Reload();
}

void QueryModel::refreshCurrent() {
    db::Query* q = DataSet();
    if (!q || !q->Active() || q->IsEmpty()) return;
    // A different count means rows came or went, so one row is not enough. onDataSetChanged calls
    // back here only when the counts agree, so the two cannot loop.
    if (int(rows_.size()) != q->RecordCount()) {
        onDataSetChanged();
        return;
    }
    const int r = q->RecNo() - 1;
    if (r < 0 || r >= int(rows_.size())) return;
    rows_[r] = readCurrent(*q);
    // Without columns there is no last cell to name in the signal.
    if (!shown_.empty()) Q_EMIT dataChanged(index(r, 0), index(r, int(shown_.size()) - 1));
    Q_EMIT currentRowChanged(r);
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(rows_.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()) ||
        index.column() >= int(shown_.size()))
        return QVariant();
    const Row& row = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            // Rows left blank by Reload hold empty lists; value() then returns an empty string
            // where plain indexing would be out of bounds.
            return row.display.value(index.column());
        case Qt::EditRole:
            return row.edit.value(index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(shown_[index.column()].Alignment);
        default:
            return QVariant();
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const {
    // Rows have no titles: the grid marks the current one in its indicator.
    if (o == Qt::Vertical) return QVariant();
    if (o != Qt::Horizontal || section < 0 || section >= int(shown_.size()))
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) return shown_[section].Title;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(shown_[section].TitleAlignment);
    return QVariant();
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The model's read-only flag wins over the columns: a cell is editable only when neither it
    // nor its column forbids it.
    if (index.isValid() && !readOnly_ && index.column() < int(shown_.size()) &&
        !shown_[index.column()].ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    db::Query* q = DataSet();
    if (!q || !q->Active()) return false;
    // Stays false when anything in the guarded block throws, and so becomes the answer to the
    // editor.
    bool done = false;
    // Called by the cell editor from inside Qt's own handling of a key or a
    // move, also under another handler (the window's Enter key): the refusal
    // is told here and never travels through Qt's code.
    guardAlways(this, [&] {
        // The cell may be on another row: index row 4 is RecNo 5. The pending edit is dealt with
        // first, because a row being edited cannot be left.
        if (q->RecNo() != index.row() + 1) {
            CheckBrowseMode(q);
            q->SetRecNo(index.row() + 1);
        }
        db::Field& f = q->FieldByName(shown_[index.column()].FieldName);
        // A query already editing or inserting stays in that state, so several cells of one row
        // can be changed in turn.
        if (q->State() == db::DataSetState::Browse) q->Edit();
        SetFieldText(f, value.toString());
        done = true;
    });
    // After a refusal the current row is read again, so the grid shows what the query holds rather
    // than the rejected text.
    if (!done) refreshCurrent();
    return done;
}

}  // namespace ui
