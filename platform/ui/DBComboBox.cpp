/*
 * Keeps a combo box and its field in step. A pick by the user or through SetItemIndex ends in
 * picked, which writes the field at once, while typed text waits for UpdateData, called here when
 * the focus leaves. In the other direction showField selects the item for the field's text, with
 * loading_ set so that the box's own changes are not taken for the user's.
 */
#include "platform/ui/DBComboBox.h"

#include "platform/ui/Guard.h"

#include <QLineEdit>

namespace ui {

namespace {
QString trimmedRight(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}
}  // namespace

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), DataLink(this) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBComboBox::picked);
}

void DBComboBox::SetStyle(ComboStyle style) {
    style_ = style;
    setEditable(style == ComboStyle::DropDown);
    QLineEdit* e = lineEdit();
    // Turning editing on can create a new line edit, so the last one connected is remembered:
    // calling this twice must not make OnChange run twice per key.
    if (e && e != watchedEdit_) {
        watchedEdit_ = e;
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!loading_) changeTyped(OnChange);
        });
    }
    showField();
}

QStringList DBComboBox::Items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i) list << itemText(i);
    return list;
}

void DBComboBox::SetItems(const QStringList& items) {
    loading_ = true;
    clear();
    QStringList list = items;
    if (sorted_) list.sort(Qt::CaseInsensitive);
    addItems(list);
    loading_ = false;
    showField();
}

void DBComboBox::SetSorted(bool on) {
    sorted_ = on;
    if (on) SetItems(Items());
}

void DBComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= count()) return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the write to the field is asked for here. Index
    // -1 passes the check above and writes an empty text.
    picked(index);
}

void DBComboBox::picked(int index) {
    if (loading_) return;
    applyChange(
        [&] {
            if (readOnly_) return false;
            if (DataSource()) {
                db::Field* f = Field();
                if (!f || !Edit()) return false;
                writeMuted([&] { SetFieldText(*f, index >= 0 ? itemText(index) : QString()); });
            }
            modified_ = false;
            return true;
        },
        OnChange);
}

void DBComboBox::UpdateData() {
    if (style_ != ComboStyle::DropDown) return;
    // As in an edit box: a typed text the field refuses stays pending.
    handOver([this] { return currentText(); });
}

void DBComboBox::DataChanged() {
    showField();
}

void DBComboBox::showField() {
    db::Field* f = Field();
    const QString text = f ? f->AsString() : QString();
    int index = findText(text, Qt::MatchFixedString);
    // A field text "AB  " finds no item "AB" at first and does once its trailing blanks are cut.
    // An item that really ends in blanks still wins.
    if (index < 0 && !text.isEmpty()) index = findText(trimmedRight(text), Qt::MatchFixedString);
    loading_ = true;
    setCurrentIndex(index);
    // Index -1 leaves the edit line empty, so a text that is not among the items is put there by
    // hand.
    if (style_ == ComboStyle::DropDown && index < 0) setEditText(text);
    loading_ = false;
    modified_ = false;
}

void DBComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    guard(this, [&] { UpdateData(); });
}

}  // namespace ui
