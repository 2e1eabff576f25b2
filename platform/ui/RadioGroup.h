#pragma once
// A captioned group of exclusive choices laid out in Columns columns
// (filled column by column). ItemIndex is the chosen item, -1 for none.

#include "platform/ui/UiExport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QRadioButton;

namespace ui {

class KORVA_UI_EXPORT RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TRadioGroup")
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const;
    void SetItemIndex(int index);  // runs no handler, as a setting from code
    QRadioButton* Button(int index) const;

    // The user chose another item.
    std::function<void(QObject* sender)> OnClick;

private:
    void rebuild();
    QStringList items_;
    int columns_ = 1;
    QButtonGroup* group_;
};

}  // namespace ui
