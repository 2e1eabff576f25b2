#pragma once
// Table view of the grid suite over a data source: columns bound to fields,
// a sort order per column with its indicator, a header click that tells the
// handler which column was pressed, and a footer with a summary per column
// (row count or sum, formatted by a number mask such as "Total:,0").
//
// A header click runs OnHeaderClick when set (the handler sorts, e.g. by
// rewriting the statement, and sets the column's sort order); without a
// handler the view sorts its rows itself, toggling ascending / descending.
// The focus sits in the inner table view, View().

#include "platform/db/DataSource.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/UiExport.h"

#include <QWidget>
#include <functional>

class QTableView;
class QSortFilterProxyModel;

namespace ui {

enum class SortOrder { None, Ascending, Descending };
enum class SummaryKind { None, Count, Sum };

class KORVA_UI_EXPORT ViewGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TViewGrid")
public:
    explicit ViewGrid(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(db::DataSource* source) { model_->SetDataSource(source); }
    db::Query* DataSet() const { return model_->DataSet(); }

    // Adds a column named `name` (the column's component name); width 0
    // stretches it over the rest of the view. Returns its index.
    int AddColumn(const QString& name, const QString& caption, const QString& fieldName,
                  int width = 64);
    int ColumnCount() const { return int(names_.size()); }
    QString ColumnName(int column) const { return names_.value(column); }
    QString ColumnFieldName(int column) const;
    QString ColumnCaption(int column) const;
    void SetColumnCaption(int column, const QString& caption) {
        model_->SetColumnTitle(column, caption);
    }

    SortOrder ColumnSortOrder(int column) const;
    // Sets one column's sort order (the others become unsorted) and shows it.
    void SetSortOrder(int column, SortOrder order);

    // The column whose header is being pressed: valid while OnHeaderClick runs, else -1.
    int PressedColumn() const { return pressed_; }

    bool FooterVisible() const;
    void SetFooterVisible(bool on);
    void SetFooterSummary(int column, SummaryKind kind, const QString& mask);
    QString FooterText(int column) const;

    QTableView* View() const { return view_; }
    // What an empty view shows (a built-in text, see BuiltInTexts.h).
    static QString NoDataText();
    QueryModel* Model() const { return model_; }

    std::function<void(QObject* sender, int column)> OnHeaderClick;
    std::function<void(QObject* sender)> OnDblClick;

private:
    struct Summary {
        SummaryKind kind = SummaryKind::None;
        QString mask;
    };
    void headerClicked(int section);
    void followQuery(int row);
    void recomputeFooter();
    void applyWidths();

    QueryModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* view_;
    QWidget* footer_;
    QStringList names_;
    std::vector<int> widths_;
    std::vector<SortOrder> sort_;
    std::vector<Summary> summaries_;
    QStringList footerTexts_;
    int pressed_ = -1;
    bool following_ = false;
};

}  // namespace ui
