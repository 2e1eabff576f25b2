#pragma once
// Data grid over a data source: one row per row of the query, columns bound
// to fields (all fields when none are given). The grid's current row is the
// query's current row, both ways, and a fixed-width indicator column at the
// left marks it. Read-only or editable (an edited cell goes
// to its field at once, putting the row into edit mode).

#include "platform/ui/QueryModel.h"
#include "platform/ui/UiExport.h"

#include <QHash>
#include <QTableView>
#include <functional>

namespace ui {

class DBGrid;

// A column as a handler receives it.
class KORVA_UI_EXPORT DBGridColumn {
public:
    DBGridColumn(DBGrid* grid, int index) : grid_(grid), index_(index) {}
    DBGrid* Grid() const { return grid_; }
    int Index() const { return index_; }
    QString FieldName() const;
    QString Title() const;
    db::Field* Field() const;  // nullptr when the query is closed

private:
    DBGrid* grid_;
    int index_;
};

class KORVA_UI_EXPORT DBGrid : public QTableView {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBGrid")
public:
    explicit DBGrid(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(db::DataSource* source) { model_->SetDataSource(source); }
    db::Query* DataSet() const { return model_->DataSet(); }

    void AddColumn(const QString& fieldName, const QString& title, int width = 64,
                   Qt::Alignment titleAlignment = Qt::AlignCenter);
    int ColumnCount() const { return int(model_->Columns().size()); }
    DBGridColumn Column(int index) { return DBGridColumn(this, index); }
    const GridColumn& ColumnDef(int index) const { return model_->Columns().at(index); }
    void SetColumnTitle(int index, const QString& title) { model_->SetColumnTitle(index, title); }
    // The cell of the column is edited by choosing one of `items`.
    void SetColumnPickList(int index, const QStringList& items) {
        model_->SetColumnPickList(index, items);
    }

    // The title of the column the rows are sorted by (ascending) shows the
    // sort arrow; -1 shows none.
    void ShowSortedBy(int column);
    int SortedBy() const;

    // Widths the user gave columns by dragging the edge of their titles, by
    // field name. They hold over every later opening of the query, in place
    // of the designed and fitted width; SetDraggedWidths gives back widths
    // kept from another time (fields the grid does not show are ignored).
    QHash<QString, int> DraggedWidths() const { return dragged_; }
    void SetDraggedWidths(const QHash<QString, int>& widths);

    bool ReadOnly() const { return model_->ReadOnly(); }
    void SetReadOnly(bool on);
    // Whole-row highlight (the current column is still tracked).
    void SetRowSelect(bool on);

    // The selected column (0-based); moving it keeps the row.
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    db::Field* SelectedField() const;
    // Moves on as Tab moves in a spreadsheet: the next column, and from the
    // last column the first column of the next row (the first column of the
    // same row on the last row). Leaving a row posts it as any move does.
    void SelectNextCell();

    // An open cell editor hands its text to the field and closes (for code
    // that saves without moving the focus), or closes and forgets its text.
    // A text the field refuses (its message told) stays in the open editor,
    // which takes the focus: CommitEditor gives false then.
    bool CommitEditor();
    void DiscardEditor();

    std::function<void(const DBGridColumn& column)> OnTitleClick;
    std::function<void(QObject* sender)> OnDblClick;

    QueryModel* Model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void highlightCurrent();
    void followQuery(int row);
    void applyWidths();
    QueryModel* model_;
    bool following_ = false;
    bool committing_ = false;
    bool moving_ = false;            // the grid's cursor is moving; the query follows after
    QWidget* heldEditor_ = nullptr;  // the open cell while a key moves the grid
    int selectedColumn_ = 0;         // kept while the grid has no rows
    QHash<QString, int> dragged_;    // by field name
    bool titlePressed_ = false;      // a mouse button is down on the titles
};

}  // namespace ui
