#pragma once
// Control grid: a column of RowCount rows, each PanelHeight high, one per row
// of the query. The bound controls placed on Panel() edit the current row;
// the panel sits on the current row's place and the other rows show the
// texts of the same fields. Up and Down (not used by the focused control)
// and clicks move between rows; moving down from the last row appends a row
// when AllowInsert is on.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/UiExport.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

class KORVA_UI_EXPORT DBCtrlGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBCtrlGrid")
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);
    db::Query* DataSet() const { return source_ ? source_->DataSet() : nullptr; }

    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int PanelHeight() const { return panelHeight_; }
    void SetPanelHeight(int height);
    // Parent of the bound controls (their geometry is relative to one row).
    QWidget* Panel() const { return panel_; }

    bool AllowInsert = true;

    // Moves the current row; MoveBy(1) on the last row appends one (see above).
    void MoveBy(int distance);
    // Screen position (0-based) of the current row.
    int ActiveRow() const;
    int TopRow() const { return top_; }
    // The texts the grid shows for a row (0-based, in the query's order), by
    // field index; the current row's come from its controls.
    QStringList RowTexts(int row) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void reload();
    void refreshCurrent();
    void place();
    QStringList readCurrent(db::Query& q) const;

    QPointer<db::DataSource> source_;
    QWidget* panel_;
    int rowCount_ = 3;
    int panelHeight_ = 29;
    int top_ = 0;
    std::vector<QStringList> rows_;  // display texts by field index
    QMetaObject::Connection conn_[4];
};

}  // namespace ui
