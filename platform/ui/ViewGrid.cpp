/*
 * Shows a query's rows in a table view through a sorting proxy, with an optional footer strip
 * below. Selection runs both ways: a row picked in the view moves the query, and a move of the
 * query selects its row, with a flag that stops the second from causing the first. View rows are
 * proxy rows, so they are mapped to model rows before they meet a record number. Per-column
 * settings live in parallel lists under one column index, and changes in the model recompute the
 * footer texts that the strip paints.
 */
#include "platform/ui/ViewGrid.h"

#include "platform/format/Format.h"
#include "platform/ui/BuiltInTexts.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RowScan.h"

#include <QHeaderView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// The footer strip: each column's summary text under the column.
class Footer : public QWidget {
public:
    // Holds a pointer to the grid's text list instead of a copy, so after a change of the texts an
    // update() is enough; the list must outlive the strip.
    Footer(QTableView* view, const QStringList* texts, QWidget* parent)
        : QWidget(parent), view_(view), texts_(texts) {
        setFixedHeight(fontMetrics().height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        QHeaderView* h = view_->horizontalHeader();
        // Section positions count from the viewport's left edge, so a visible row header and the
        // frame are added to bring a text under its column.
        const int x0 = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
        for (int c = 0; c < texts_->size(); ++c) {
            if (texts_->at(c).isEmpty() || h->isSectionHidden(c)) continue;
            const QRect r(x0 + h->sectionViewportPosition(c) + view_->frameWidth() + 3, 0,
                          h->sectionSize(c) - 6, height());
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, texts_->at(c));
        }
    }

private:
    QTableView* view_;
    const QStringList* texts_;
};

// The table of a view: with no rows it says so, in the grid's built-in words.
class InfoTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* e) override {
        QTableView::paintEvent(e);
        // Painted over the finished table, and also while no model is set.
        if (model() && model()->rowCount() > 0) return;
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   ViewGrid::NoDataText());
    }
};

}  // namespace

QString ViewGrid::NoDataText() {
    return builtInText(kGridNoDataInfoText, QStringLiteral("<Nenhum dado para exibir>"));
}

ViewGrid::ViewGrid(QWidget* parent)
    : QWidget(parent),
      model_(new QueryModel(this)),
      proxy_(new QSortFilterProxyModel(this)),
      view_(new InfoTableView(this)) {
    proxy_->setSourceModel(model_);
    // Rows are compared by the model's edit values, not by the shown texts.
    proxy_->setSortRole(Qt::EditRole);
    // Rows are not sorted again whenever data changes; the sort is run by a header click.
    proxy_->setDynamicSortFilter(false);
    view_->setModel(proxy_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    model_->SetReadOnly(true);

    footer_ = new Footer(view_, &footerTexts_, this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(view_, 1);
    box->addWidget(footer_);
    footer_->hide();
    setFocusProxy(view_);

    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ViewGrid::headerClicked);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, footer_,
            qOverload<>(&QWidget::update));
    connect(model_, &QueryModel::currentRowChanged, this, &ViewGrid::followQuery);
    // The proxy was connected to the model earlier, so by the time this runs it has passed the
    // reset on and the header has its sections again for the widths.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        recomputeFooter();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ViewGrid::recomputeFooter);
    connect(model_, &QAbstractItemModel::dataChanged, this, &ViewGrid::recomputeFooter);
    // Has to follow setModel, which gives the view a new selection model.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // following_ marks a selection made by followQuery; without the test the query's
                // own move would come back as a request to move it.
                if (following_ || !now.isValid()) return;
                const int row = proxy_->mapToSource(now).row();
                db::Query* q = DataSet();
                // Record numbers start at 1 and model rows at 0, so model row 4 is record 5; no
                // move is made when the query already stands there.
                if (!q || !q->Active() || q->RecNo() == row + 1) return;
                guard(this, [&] {
                    CheckBrowseMode(q);
                    q->SetRecNo(row + 1);
                });
            });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        guard(this, [&] {
            if (OnDblClick) OnDblClick(this);
        });
    });
}

int ViewGrid::AddColumn(const QString& name, const QString& caption, const QString& fieldName,
                        int width) {
    // The lists grow before the model does, so slots that its signals start find lists of equal
    // length.
    names_ << name;
    widths_.push_back(width);
    sort_.push_back(SortOrder::None);
    summaries_.push_back({});
    footerTexts_ << QString();
    GridColumn c;
    c.FieldName = fieldName;
    c.Title = caption;
    c.Width = width;
    model_->AddColumn(std::move(c));
    return ColumnCount() - 1;
}

QString ViewGrid::ColumnFieldName(int column) const {
    const auto& cols = model_->Columns();
    return column >= 0 && column < int(cols.size()) ? cols[column].FieldName : QString();
}

QString ViewGrid::ColumnCaption(int column) const {
    const auto& cols = model_->Columns();
    return column >= 0 && column < int(cols.size()) ? cols[column].Title : QString();
}

void ViewGrid::applyWidths() {
    QHeaderView* h = view_->horizontalHeader();
    // Stops at the shorter of the two counts, as the model may have fewer columns than there are
    // widths. Widths of 80 and 0 give a resizable column of 80 pixels and one that takes the
    // remaining space.
    for (int i = 0; i < int(widths_.size()) && i < model_->columnCount(); ++i) {
        if (widths_[i] > 0) {
            h->setSectionResizeMode(i, QHeaderView::Interactive);
            view_->setColumnWidth(i, widths_[i]);
        } else {
            h->setSectionResizeMode(i, QHeaderView::Stretch);
        }
    }
}

SortOrder ViewGrid::ColumnSortOrder(int column) const {
    return column >= 0 && column < int(sort_.size()) ? sort_[column] : SortOrder::None;
}

void ViewGrid::SetSortOrder(int column, SortOrder order) {
    // Changes the stored orders and the header arrow only; the rows are not sorted here. A column
    // out of range, or the order None, leaves all columns unsorted and hides the arrow.
    for (auto& s : sort_) s = SortOrder::None;
    QHeaderView* h = view_->horizontalHeader();
    if (column < 0 || column >= int(sort_.size()) || order == SortOrder::None) {
        h->setSortIndicatorShown(false);
        return;
    }
    sort_[column] = order;
    h->setSortIndicatorShown(true);
    h->setSortIndicator(column,
                        order == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ViewGrid::headerClicked(int section) {
    pressed_ = section;
    // Puts PressedColumn back to -1 on both ways out of the method, so the column is known only
    // while the click is handled.
    struct Reset {
        int& p;
        ~Reset() { p = -1; }
    } reset{pressed_};
    if (OnHeaderClick) {
        guard(this, [&] { OnHeaderClick(this, section); });
        return;
    }
    // An unsorted column starts ascending; further clicks alternate between descending and
    // ascending.
    const SortOrder next = ColumnSortOrder(section) == SortOrder::Ascending ? SortOrder::Descending
                                                                            : SortOrder::Ascending;
    SetSortOrder(section, next);
    proxy_->sort(section, next == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Selects the query's row again at its new place after the sort, without moving the query.
    if (db::Query* q = DataSet(); q && q->Active() && !q->IsEmpty()) followQuery(q->RecNo() - 1);
}

void ViewGrid::followQuery(int row) {
    // Takes a model row; -1 for no current row, or a row not loaded yet, leaves the selection as
    // it is.
    if (row < 0 || row >= model_->rowCount()) return;
    following_ = true;
    view_->setCurrentIndex(proxy_->mapFromSource(model_->index(row, 0)));
    following_ = false;
}

bool ViewGrid::FooterVisible() const {
    // Asks for the strip's own hidden flag, so the answer holds before the window is shown too.
    return !footer_->isHidden();
}

void ViewGrid::SetFooterVisible(bool on) {
    footer_->setVisible(on);
}

void ViewGrid::SetFooterSummary(int column, SummaryKind kind, const QString& mask) {
    if (column < 0 || column >= int(summaries_.size())) return;
    summaries_[column] = {kind, mask};
    recomputeFooter();
}

QString ViewGrid::FooterText(int column) const {
    return footerTexts_.value(column);
}

void ViewGrid::recomputeFooter() {
    // Keeps one text per column: none, the record count, or the sum of a field. With a closed
    // query or an unknown field the value stays 0 and is still formatted by the mask.
    db::Query* q = DataSet();
    const bool open = q && q->Active();
    for (int c = 0; c < int(summaries_.size()); ++c) {
        const Summary& s = summaries_[c];
        double value = 0;
        switch (s.kind) {
            case SummaryKind::None:
                footerTexts_[c].clear();
                // Goes on with the next column, past the formatting below the switch.
                continue;
            case SummaryKind::Count:
                value = open ? q->RecordCount() : 0;
                break;
            case SummaryKind::Sum:
                // The field reads the query's current row, so scanRows walks the query while f
                // stays the same; signals are held back during the walk, so it does not set off
                // another selection change.
                if (open)
                    if (db::Field* f = q->FindField(ColumnFieldName(c)))
                        scanRows(*q, [&](int) { value += f->AsFloat(); });
                break;
        }
        footerTexts_[c] = format::formatFloat(s.mask, value);
    }
    footer_->update();
}

}  // namespace ui
