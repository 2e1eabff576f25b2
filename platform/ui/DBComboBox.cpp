/*
 * Keeps a combo box and its bound field in step. A pick writes the item's value to the field at
 * once through picked, while typed text waits until UpdateData hands it over as the focus leaves.
 * In the other direction, showField selects the item that matches the field, and runs again after
 * a change of style or items. loading_ is set while code fills or selects items, so that those
 * steps do not count as user changes.
 */
#include "platform/ui/DBComboBox.h"

#include "platform/ui/Guard.h"

#include <QLineEdit>
#include <algorithm>
#include <vector>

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
    // Repeated calls can meet the same line edit; connecting it twice would run the typing handler
    // twice for one keystroke.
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
    SetItems(items, {});
}

void DBComboBox::SetItems(const QStringList& items, const QStringList& values) {
    loading_ = true;
    clear();
    std::vector<std::pair<QString, QVariant>> list;
    for (int i = 0; i < items.size(); ++i)
        list.emplace_back(items.at(i), i < values.size() ? QVariant(values.at(i)) : QVariant());
    if (sorted_)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
    for (const auto& [text, value] : list) addItem(text, value);
    loading_ = false;
    showField();
}

QString DBComboBox::ItemValue(int index) const {
    // An empty value given on purpose is still valid and comes back empty; only an item added
    // without a value falls back to its text.
    const QVariant value = itemData(index);
    return value.isValid() ? value.toString() : itemText(index);
}

int DBComboBox::itemOf(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (ItemValue(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DBComboBox::SetSorted(bool on) {
    sorted_ = on;
    if (!on) return;
    QStringList values;
    for (int i = 0; i < count(); ++i) values << ItemValue(i);
    SetItems(Items(), values);
}

void DBComboBox::SetItemIndex(int index) {
    // -1 is let through: it deselects and, when bound, writes an empty text to the field.
    if (index < -1 || index >= count()) return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the pick is passed on here.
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
                writeMuted([&] { SetFieldText(*f, index >= 0 ? ItemValue(index) : QString()); });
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
    int index = itemOf(text);
    // The full text is tried first, so a value that itself ends in blanks can match; only then is
    // "AB  " looked up as "AB".
    if (index < 0 && !text.isEmpty()) index = itemOf(trimmedRight(text));
    loading_ = true;
    setCurrentIndex(index);
    if (style_ == ComboStyle::DropDown && index < 0) setEditText(text);
    loading_ = false;
    modified_ = false;
}

void DBComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    guard(this, [&] { UpdateData(); });
}

}  // namespace ui
