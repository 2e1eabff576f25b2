#pragma once
// Table model over the rows of a query, for the grids. It keeps the shown
// texts of every row (read with scanRows when the row set changes) and
// follows the current row live, so painting never moves the query.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/UiExport.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace ui {

// A grid column bound to a field.
struct GridColumn {
    QString FieldName;
    QString Title;
    int Width = 64;
    Qt::Alignment TitleAlignment = Qt::AlignCenter;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool ReadOnly = false;
    // Values the cell offers in a drop-down list; empty: a free text editor.
    QStringList PickList;
};

class KORVA_UI_EXPORT QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);
    db::Query* DataSet() const { return source_ ? source_->DataSet() : nullptr; }

    // Columns; with none given, one per field of the query in field order.
    void SetColumns(std::vector<GridColumn> columns);
    void AddColumn(GridColumn column);
    const std::vector<GridColumn>& Columns() const { return shown_; }
    bool HasOwnColumns() const { return !columns_.empty(); }
    void SetColumnTitle(int column, const QString& title);
    void SetColumnPickList(int column, const QStringList& items);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    // Reads all rows again.
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    // The query's current row is now `row` (0-based; -1 when none).
    void currentRowChanged(int row);

private:
    struct Row {
        QStringList display;
        QStringList edit;
    };
    Row readCurrent(const db::Query& q) const;
    void refreshCurrent();
    void onDataSetChanged();

    QPointer<db::DataSource> source_;
    std::vector<GridColumn> columns_;  // as given
    std::vector<GridColumn> shown_;    // given, or one per field
    std::vector<Row> rows_;
    bool readOnly_ = false;
    QMetaObject::Connection conn_[4];
};

}  // namespace ui
