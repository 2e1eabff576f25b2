/*
 * Fills a combo box from the rows of a list query and keeps their keys in a parallel vector, so an
 * entry's position gives both its key and its list row. A changed list, source or field name
 * rebuilds the two together and looks the kept key up again. A user's choice runs through
 * applyChange, which sets the key, moves the list query and writes the bound field. A change of
 * the data row comes in through DataChanged and alters only what is shown.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/ui/RowScan.h"

namespace ui {

namespace {
// Keys compare by value: numbers as numbers (1 and 1.0 are one key), the rest as text.
bool sameKey(const QVariant& a, const QVariant& b) {
    // Null equals nothing, not even another null, so a null key shows no entry.
    if (db::isNull(a) || db::isNull(b)) return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    const auto numeric = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong ||
               t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Float;
    };
    // One numeric side is enough: 1 and "1.0" match, 1 and "abc" do not. Two strings compare as
    // text, so "1" and "1.0" differ.
    if (numeric(a) || numeric(b)) return okA && okB && x == y;
    return a.toString() == b.toString();
}
}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), DataLink(this) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
}

void DBLookupComboBox::SetListSource(db::DataSource* source) {
    disconnect(listConn_);
    list_ = source;
    if (source)
        listConn_ =
            connect(source, &db::DataSource::dataSetChanged, this, &DBLookupComboBox::reloadList);
    reloadList();
}

void DBLookupComboBox::SetKeyField(const QString& name) {
    keyField_ = name;
    reloadList();
}

void DBLookupComboBox::SetListField(const QString& name) {
    listField_ = name;
    reloadList();
}

void DBLookupComboBox::reloadList() {
    keys_.clear();
    QStringList texts;
    db::Query* q = list_ ? list_->DataSet() : nullptr;
    if (q && q->Active() && !keyField_.isEmpty()) {
        db::Field* key = q->FindField(keyField_);
        db::Field* shown = q->FindField(listField_.isEmpty() ? keyField_ : listField_);
        if (key && shown)
            scanRows(*q, [&](int) {
                keys_.push_back(key->Value());
                texts << shown->DisplayText();
            });
    }
    loading_ = true;
    clear();
    addItems(texts);
    loading_ = false;
    // key_ outlives the rebuild: a key the new list lacks shows nothing now, but appears again
    // once a later list holds it.
    show(indexOfKey(key_));
}

int DBLookupComboBox::indexOfKey(const QVariant& key) const {
    for (int i = 0; i < int(keys_.size()); ++i)
        if (sameKey(keys_[i], key)) return i;
    return -1;
}

void DBLookupComboBox::show(int index) {
    loading_ = true;
    setCurrentIndex(index);
    loading_ = false;
}

void DBLookupComboBox::SetKeyValue(const QVariant& key) {
    key_ = key;
    const int index = indexOfKey(key);
    show(index);
    db::Query* q = list_ ? list_->DataSet() : nullptr;
    // Rows count from 1 and entries from 0, so entry 4 is row 5. When the list query is already
    // there, its pending edit is left alone.
    if (index >= 0 && q && q->Active() && q->RecNo() != index + 1) {
        CheckBrowseMode(q);
        q->SetRecNo(index + 1);
    }
}

void DBLookupComboBox::picked(int index) {
    if (loading_ || index < 0 || index >= int(keys_.size())) return;
    const QVariant key = keys_[index];
    applyChange(
        [&] {
            SetKeyValue(key);
            if (db::Field* f = Field()) {
                Edit();
                writeMuted([&] { f->SetValue(key); });
            }
            return true;
        },
        OnChange);
}

void DBLookupComboBox::DataChanged() {
    // Bound to a field, the box shows that field's key; otherwise it keeps its own.
    if (DataField().isEmpty()) return;
    db::Field* f = Field();
    // Sets key_ directly, since SetKeyValue would move the list query as well.
    key_ = f ? f->Value() : QVariant();
    show(indexOfKey(key_));
}

}  // namespace ui
