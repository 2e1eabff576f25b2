#pragma once
// Combo box bound to a field. As a drop-down list (the default) the user
// picks one of Items and the choice goes to the field at once (the row goes
// into edit mode); as a drop-down the typed text goes to the field when the
// box loses the focus. It shows the item equal to the field's text (case
// ignored, trailing blanks of a padded text ignored), or no item. Items may
// carry a value of their own, which is what the field gets and is matched
// by instead (a field name shown by its title).

#include "platform/ui/DataLink.h"
#include "platform/ui/UiExport.h"

#include <QComboBox>
#include <functional>

namespace ui {

enum class ComboStyle { DropDown, DropDownList };

class KORVA_UI_EXPORT DBComboBox : public QComboBox, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBComboBox")
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    // Items shown as `items`, the field holding the value at the same place.
    void SetItems(const QStringList& items, const QStringList& values);
    // The value the field gets for an item (its text when it has none).
    QString ItemValue(int index) const;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);

    QString Text() const { return currentText(); }
    int ItemIndex() const { return currentIndex(); }
    // Picks an item as the user would (the field gets its text).
    void SetItemIndex(int index);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    void UpdateData() override;
    void DataChanged() override;

    std::function<void(QObject* sender)> OnChange;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void picked(int index);
    int itemOf(const QString& text) const;  // by value, case ignored
    void showField();
    ComboStyle style_ = ComboStyle::DropDownList;
    bool sorted_ = false;
    bool readOnly_ = false;
    bool loading_ = false;
    QObject* watchedEdit_ = nullptr;
};

}  // namespace ui
