#include "platform/ui/DBGrid.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ui {

namespace {

// The indicator column at the left of the rows: a fixed-width strip that
// marks the current row with a small triangle (no row numbers, so the
// columns never shift as the row count grows).
class IndicatorHeader : public QHeaderView {
public:
    static constexpr int kWidth = 12;

    explicit IndicatorHeader(QAbstractItemView* view) : QHeaderView(Qt::Vertical, view) {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setFixedWidth(kWidth);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The style leaves its own clipping behind: the section gets a painter of its own.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        auto* view = static_cast<QAbstractItemView*>(parentWidget());
        if (!view || view->currentIndex().row() != logicalIndex) return;
        // A small triangle pointing at the row, in the middle of the section.
        const int h = std::min(rect.height() - 6, 8);
        const int left = rect.center().x() - h / 2;
        const int y = rect.center().y();
        QPainterPath triangle;
        triangle.moveTo(left, y - h / 2);
        triangle.lineTo(left + h / 2, y);
        triangle.lineTo(left, y + h / 2);
        triangle.closeSubpath();
        painter->save();
        painter->setClipRect(rect);
        painter->fillPath(triangle, palette().color(QPalette::ButtonText));
        painter->restore();
    }
};

// Set on a cell editor whose text its field refused.
constexpr char kRefusedText[] = "korvaRefusedText";

bool refusedText(const QWidget* editor) {
    return editor && editor->property(kRefusedText).toBool();
}

// Another window of the application has the activation (the message of a
// refusal, the error window): focus changes it causes are not the clerk's.
bool anotherWindowActive(const QWidget* w) {
    const QWidget* active = QApplication::activeWindow();
    return active && active != w->window();
}

// The drop-down list of a pick-list cell. While its list is closed, the keys
// that move between lines (Up, Down, Page Up, Page Down) and the wheel belong
// to the grid: a clerk moving on never changes the value. With the list
// open they move in the list, and only a pick (Enter, a click) chooses.
class PickListBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool lineKey = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                             e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
        if (lineKey && !(e->modifiers() & Qt::AltModifier)) {
            e->ignore();  // on to the grid
            return;
        }
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// Cells of a column with a pick list are edited in a drop-down list of its
// values; the choice goes to the field as soon as it is made.
class PickListDelegate : public QStyledItemDelegate {
public:
    PickListDelegate(QueryModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList& items = pickList(index);
        if (items.isEmpty()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            // A cell takes no more text than its column holds, as an edit box.
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                const int limit = TextLimit(field(index));
                if (limit > 0) line->setMaxLength(limit);
            }
            return editor;
        }
        auto* box = new PickListBox(parent);
        box->addItems(items);
        auto* self = const_cast<PickListDelegate*>(this);
        connect(box, &QComboBox::activated, self, [self, box] { Q_EMIT self->commitData(box); });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (refusedText(editor)) return;  // kept as typed
        if (auto* box = qobject_cast<QComboBox*>(editor); box && !pickList(index).isEmpty()) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && !pickList(index).isEmpty()) {
            // Nothing chosen is no change.
            if (box->currentIndex() >= 0 &&
                box->currentText() != index.data(Qt::EditRole).toString())
                model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        // A text the field refuses marks its editor: the grid keeps it open.
        // Marked while it is handed over, so that the row shown again after
        // a refusal does not overwrite what was typed.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            editor->setProperty(kRefusedText, true);
            if (model->setData(index, line->text(), Qt::EditRole))
                editor->setProperty(kRefusedText, false);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    db::Field* field(const QModelIndex& index) const {
        db::Query* q = model_->DataSet();
        const auto& columns = model_->Columns();
        if (!q || !q->Active() || index.column() >= int(columns.size())) return nullptr;
        return q->FindField(columns[index.column()].FieldName);
    }
    const QStringList& pickList(const QModelIndex& index) const {
        static const QStringList none;
        const auto& columns = model_->Columns();
        return index.column() < int(columns.size()) ? columns[index.column()].PickList : none;
    }
    QueryModel* model_;
};

}  // namespace

QString DBGridColumn::FieldName() const {
    return index_ >= 0 && index_ < grid_->ColumnCount() ? grid_->ColumnDef(index_).FieldName
                                                        : QString();
}

QString DBGridColumn::Title() const {
    return index_ >= 0 && index_ < grid_->ColumnCount() ? grid_->ColumnDef(index_).Title
                                                        : QString();
}

db::Field* DBGridColumn::Field() const {
    db::Query* q = grid_->DataSet();
    return q && q->Active() ? q->FindField(FieldName()) : nullptr;
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new QueryModel(this)) {
    setVerticalHeader(new IndicatorHeader(this));
    setModel(model_);
    setItemDelegate(new PickListDelegate(model_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(18);
    setSortingEnabled(false);

    connect(model_, &QueryModel::currentRowChanged, this, &DBGrid::followQuery);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyWidths);
    // Only a width the user drags (or double-clicks to fit) on the titles is
    // the user's; the widths the grid sets itself are not kept.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (titlePressed_ && section >= 0 && section < ColumnCount())
                    dragged_.insert(ColumnDef(section).FieldName, size);
            });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        guard(this, [&] {
            if (OnTitleClick) OnTitleClick(DBGridColumn(this, section));
        });
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                verticalHeader()->viewport()->update();
                if (!now.isValid() || now != currentIndex()) return;  // taken back
                selectedColumn_ = now.column();
                if (following_) return;
                db::Query* q = DataSet();
                if (!q || !q->Active() || q->RecNo() == now.row() + 1) return;
                guard(this, [&] {
                    CheckBrowseMode(q);
                    q->SetRecNo(now.row() + 1);
                });
                // A row that could not be left stays the current one.
                if (q->Active() && q->RecNo() != now.row() + 1) followQuery(q->RecNo() - 1);
            });
}

void DBGrid::AddColumn(const QString& fieldName, const QString& title, int width,
                       Qt::Alignment titleAlignment) {
    GridColumn c;
    c.FieldName = fieldName;
    c.Title = title;
    c.Width = width;
    c.TitleAlignment = titleAlignment;
    model_->AddColumn(std::move(c));
}

bool DBGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched == horizontalHeader()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            titlePressed_ = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            titlePressed_ = false;
    }
    return QTableView::eventFilter(watched, e);
}

void DBGrid::SetDraggedWidths(const QHash<QString, int>& widths) {
    dragged_.clear();
    for (auto it = widths.begin(); it != widths.end(); ++it)
        if (it.value() > 0) dragged_.insert(it.key(), it.value());
    applyWidths();
}

// The designed widths, widened where this machine's font would cut a title or
// a value of the rows read (a date never shows as "14/12/2..."). A long text
// widens its column only up to kMaxFittedWidth. A width the user dragged
// stays as dragged.
void DBGrid::applyWidths() {
    if (!model_->HasOwnColumns()) return;
    constexpr int kMaxFittedWidth = 360;
    const auto& cols = model_->Columns();
    for (int i = 0; i < int(cols.size()); ++i) {
        if (const auto kept = dragged_.constFind(cols[i].FieldName); kept != dragged_.cend()) {
            setColumnWidth(i, kept.value());
            continue;
        }
        const int designed = cols[i].Width;
        const int title = horizontalHeader()->sectionSizeHint(i);
        const int values = std::min(sizeHintForColumn(i), std::max(designed, kMaxFittedWidth));
        setColumnWidth(i, std::max({designed, title, values}));
    }
}

void DBGrid::ShowSortedBy(int column) {
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0) horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

int DBGrid::SortedBy() const {
    return horizontalHeader()->isSortIndicatorShown() ? horizontalHeader()->sortIndicatorSection()
                                                      : -1;
}

void DBGrid::SetReadOnly(bool on) {
    model_->SetReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

void DBGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int DBGrid::SelectedIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : selectedColumn_;
}

void DBGrid::SetSelectedIndex(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    db::Query* q = DataSet();
    const int row = q && q->Active() && !q->IsEmpty() ? q->RecNo() - 1 : currentIndex().row();
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) setCurrentIndex(model_->index(row, column));
    following_ = false;
    selectedColumn_ = column;
}

db::Field* DBGrid::SelectedField() const {
    const int c = SelectedIndex();
    if (c < 0 || c >= ColumnCount()) return nullptr;
    db::Query* q = DataSet();
    return q && q->Active() ? q->FindField(ColumnDef(c).FieldName) : nullptr;
}

void DBGrid::SelectNextCell() {
    if (ColumnCount() == 0 || model_->rowCount() == 0) return;
    const QModelIndex at = currentIndex();
    int row = at.isValid() ? at.row() : 0;
    int column = (at.isValid() ? at.column() : SelectedIndex()) + 1;
    if (column >= ColumnCount()) {
        column = 0;
        if (row + 1 < model_->rowCount()) ++row;
    }
    setCurrentIndex(model_->index(row, column));
}

bool DBGrid::CommitEditor() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    QTableView::commitData(editor);
    if (refusedText(editor)) {
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DBGrid::commitData(QWidget* editor) {
    // The focus going to another window hands nothing over, nor does the
    // grid taking the focus from its cell on a key: the move the key makes
    // hands the text over, once.
    if (committing_ || anotherWindowActive(this)) return;
    if (editor == heldEditor_) return;
    const QScopedValueRollback busy(committing_, true);
    QTableView::commitData(editor);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::RevertModelCache) {
        // The cell stays open as typed.
        if (anotherWindowActive(this) || editor == heldEditor_) return;
        if (refusedText(editor)) {
            // The refused text stays in its cell, with the focus, to be corrected.
            editor->setFocus(Qt::OtherFocusReason);
            if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
            return;
        }
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    heldEditor_ = nullptr;  // the move hands the cell's text over
    // The text handed over shows the query's row again; the grid is on its
    // way to another row, which the query follows afterwards.
    moving_ = true;
    QTableView::currentChanged(current, previous);
    moving_ = false;
    // Leaving a cell whose text was refused: the cursor goes back to it.
    if (previous.isValid() && refusedText(indexWidget(previous))) setCurrentIndex(previous);
}

void DBGrid::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    if (!hasFocus() || model_->rowCount() > 0) return;
    // A grid without rows has no cell to highlight: the focus is marked
    // where its first line would be, so the clerk sees where Tab went.
    QPainter painter(viewport());
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.state |= QStyle::State_KeyboardFocusChange;  // shown however the focus came
    const int width = std::min(horizontalHeader()->length(), viewport()->width());
    mark.rect =
        QRect(0, 0, width > 0 ? width : viewport()->width(), verticalHeader()->defaultSectionSize())
            .adjusted(1, 1, -1, -1);
    mark.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

void DBGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    viewport()->update();
}

void DBGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    viewport()->update();
}

void DBGrid::keyPressEvent(QKeyEvent* e) {
    // A key the open cell leaves to the grid (Up, Down): the grid takes the
    // focus from the cell before it moves, which would hand the text over a
    // first time. The move does it; a key that moves nothing leaves the cell
    // open, with the focus.
    QPointer<QWidget> editor = indexWidget(currentIndex());
    heldEditor_ = editor;
    QTableView::keyPressEvent(e);
    heldEditor_ = nullptr;
    if (editor && indexWidget(currentIndex()) == editor && !editor->hasFocus())
        editor->setFocus(Qt::OtherFocusReason);
    highlightCurrent();
}

void DBGrid::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    highlightCurrent();
}

void DBGrid::highlightCurrent() {
    // A move that was refused (a line that could not be posted, a refused
    // cell) leaves the cursor where it was; the highlight goes with it.
    const QModelIndex at = currentIndex();
    if (!at.isValid() || selectionModel()->isSelected(at)) return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows) command |= QItemSelectionModel::Rows;
    selectionModel()->select(at, command);
}

void DBGrid::DiscardEditor() {
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void DBGrid::followQuery(int row) {
    if (moving_ || row < 0 || row >= model_->rowCount()) return;
    const int column = std::clamp(SelectedIndex(), 0, std::max(0, ColumnCount() - 1));
    following_ = true;
    setCurrentIndex(model_->index(row, column));
    following_ = false;
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    guard(this, [&] {
        if (OnDblClick) OnDblClick(this);
    });
}

}  // namespace ui
