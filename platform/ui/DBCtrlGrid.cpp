/*
 * Shows several query rows while having only one set of live controls. Signals of the data source
 * lead to reload, which reads every row's texts into rows_, or to refreshCurrent, which rereads
 * just the current one. Both end in place, which scrolls top_, moves the panel over the current
 * row and asks for a repaint; paintEvent then draws the other rows from rows_. Keys and clicks
 * only move the query.
 */
#include "platform/ui/DBCtrlGrid.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RowScan.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

DBCtrlGrid::DBCtrlGrid(QWidget* parent) : QWidget(parent), panel_(new QWidget(this)) {
    panel_->setAutoFillBackground(true);
    // The grid takes no focus itself: its key handler gets the keys that the focused control on
    // the panel ignores and Qt passes up to the parents.
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(rowCount_ * panelHeight_);
}

void DBCtrlGrid::SetDataSource(db::DataSource* source) {
    for (auto& c : conn_) disconnect(c);
    source_ = source;
    if (source) {
        conn_[0] = connect(source, &db::DataSource::dataSetChanged, this, &DBCtrlGrid::reload);
        conn_[1] =
            connect(source, &db::DataSource::recordChanged, this, &DBCtrlGrid::refreshCurrent);
        conn_[2] =
            connect(source, &db::DataSource::fieldChanged, this, &DBCtrlGrid::refreshCurrent);
        conn_[3] =
            connect(source, &db::DataSource::stateChanged, this, &DBCtrlGrid::refreshCurrent);
    }
    reload();
}

void DBCtrlGrid::SetRowCount(int rows) {
    // At least one row, and below at least one pixel of height, since mousePressEvent divides by
    // the height.
    rowCount_ = std::max(1, rows);
    setMinimumHeight(rowCount_ * panelHeight_);
    place();
}

void DBCtrlGrid::SetPanelHeight(int height) {
    panelHeight_ = std::max(1, height);
    setMinimumHeight(rowCount_ * panelHeight_);
    place();
}

QStringList DBCtrlGrid::readCurrent(db::Query& q) const {
    QStringList texts;
    for (int i = 0; i < q.FieldCount(); ++i) texts << q.Fields(i).DisplayText();
    return texts;
}

void DBCtrlGrid::reload() {
    db::Query* q = DataSet();
    if (!q || !q->Active()) {
        rows_.clear();
        place();
        return;
    }
    // Read into a separate list, so that rows_ still holds the earlier texts if the scan cannot be
    // made.
    std::vector<QStringList> read;
    if (scanRows(*q, [&](int) { read.push_back(readCurrent(*q)); })) {
        rows_ = std::move(read);
    } else {
        // A row being edited or added cannot be left to read the others: they
        // keep the texts read before, and an added row takes its place among them.
        const int count = q->RecordCount();
        const int cur = q->RecNo() - 1;
        // With 5 rows read, a new row at RecNo 3 makes the count 6 and cur 2: an empty entry goes
        // in at index 2 and the old entries 2 to 4 become 3 to 5.
        if (q->State() == db::DataSetState::Insert && int(rows_.size()) + 1 == count && cur >= 0)
            rows_.insert(rows_.begin() + cur, QStringList());
        rows_.resize(count);
        if (cur >= 0 && cur < count) rows_[cur] = readCurrent(*q);
    }
    place();
}

QStringList DBCtrlGrid::RowTexts(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[row] : QStringList();
}

void DBCtrlGrid::refreshCurrent() {
    db::Query* q = DataSet();
    if (!q || !q->Active() || q->IsEmpty()) {
        place();
        return;
    }
    // Rows were added or removed since the last read. The index below relies on rows_ having one
    // entry per record.
    if (int(rows_.size()) != q->RecordCount()) {
        reload();
        return;
    }
    rows_[q->RecNo() - 1] = readCurrent(*q);
    place();
}

int DBCtrlGrid::ActiveRow() const {
    db::Query* q = DataSet();
    if (!q || !q->Active() || q->IsEmpty()) return 0;
    return q->RecNo() - 1 - top_;
}

void DBCtrlGrid::place() {
    db::Query* q = DataSet();
    const int count = q && q->Active() ? q->RecordCount() : 0;
    const int cur = count > 0 ? q->RecNo() - 1 : 0;
    // Keep the current row in view, scrolling as little as possible.
    if (cur < top_) top_ = cur;
    // With 3 rows on screen and top_ 0, moving to index 4 gives top_ 2, so rows 2, 3 and 4 show
    // and the current one is at the bottom.
    if (cur >= top_ + rowCount_) top_ = cur - rowCount_ + 1;
    top_ = std::clamp(top_, 0, std::max(0, count - 1));
    panel_->setGeometry(0, (cur - top_) * panelHeight_, width(), panelHeight_);
    update();
}

void DBCtrlGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

void DBCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    db::Query* q = DataSet();
    if (!q || !q->Active()) return;
    const int cur = q->IsEmpty() ? -1 : q->RecNo() - 1;
    // The controls of the panel say where each field's text goes.
    struct Slot {
        QWidget* control;
        int field;
    };
    std::vector<Slot> slots;
    for (QWidget* w : panel_->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<DataLink*>(w);
        if (!link || link->DataField().isEmpty() || w->isHidden()) continue;
        // The field's index is kept because readCurrent stores the texts in field order. Controls
        // without a field of this query are left out.
        if (db::Field* f = q->FindField(link->DataField())) slots.push_back({w, f->Index()});
    }
    for (int screen = 0; screen < rowCount_; ++screen) {
        const int row = top_ + screen;
        if (row >= int(rows_.size())) break;
        // The panel with the live controls covers this row.
        if (row == cur) continue;
        const int y = screen * panelHeight_;
        p.setPen(palette().color(QPalette::Text));
        p.drawLine(0, y + panelHeight_ - 1, width(), y + panelHeight_ - 1);
        // Each text in its control's place and look, as if the panel were there.
        for (const Slot& s : slots) {
            // The control's geometry is relative to the panel, so shifting it by the row's top is
            // enough. A row with no texts yet gives an empty string from value and shows empty
            // frames.
            const QRect r = s.control->geometry().translated(0, y);
            p.setFont(s.control->font());
            p.setPen(s.control->palette().color(QPalette::Text));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       rows_[row].value(s.field));
        }
    }
}

void DBCtrlGrid::MoveBy(int distance) {
    db::Query* q = DataSet();
    if (!q || !q->Active() || distance == 0) return;
    // An empty query counts as being on its last row, so moving down there starts the first row.
    const bool atLast = q->IsEmpty() || q->RecNo() == q->RecordCount();
    if (distance == 1 && atLast) {
        if (!AllowInsert) return;
        // An untouched new row is already the row below the last.
        if (q->State() == db::DataSetState::Insert && !q->Modified()) {
            // Text still waiting in a control does not count as modified until it is handed over,
            // so Modified is asked again afterwards. A row that is still untouched stays, and no
            // second one is appended.
            UpdateRecord(q);
            if (!q->Modified()) return;
        }
        CheckBrowseMode(q);
        q->Append();
        return;
    }
    CheckBrowseMode(q);
    q->MoveBy(distance);
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* e) {
    db::Query* q = DataSet();
    if (!q || !q->Active() || q->IsEmpty()) return;
    // With top_ 2 and a height of 29, a click at y 60 is screen row 2, so row 4 and RecNo 5.
    const int row = top_ + int(e->position().y()) / panelHeight_;
    if (row >= q->RecordCount() || row == q->RecNo() - 1) return;
    guard(this, [&] {
        CheckBrowseMode(q);
        q->SetRecNo(row + 1);
    });
}

void DBCtrlGrid::keyPressEvent(QKeyEvent* e) {
    int distance = 0;
    switch (e->key()) {
        case Qt::Key_Down:
            distance = 1;
            break;
        case Qt::Key_Up:
            distance = -1;
            break;
        case Qt::Key_PageDown:
            // With a RowCount of 1 this is also a distance of 1, so Page Down on the last row can
            // append just as Down does.
            distance = rowCount_;
            break;
        case Qt::Key_PageUp:
            distance = -rowCount_;
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    // Combinations with Ctrl or Alt are not moves and go on to the default handling.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    guard(this, [&] { MoveBy(distance); });
    e->accept();
}

}  // namespace ui
