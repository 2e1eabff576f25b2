#pragma once
// Navigator over a data source: a row of small buttons that move the query
// and change its rows. VisibleButtons chooses which appear; buttons are
// enabled by the query's state. Delete asks "Excluir registro?" first unless
// ConfirmDelete is off.

#include "platform/db/DataSource.h"
#include "platform/ui/UiExport.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class QToolButton;

namespace ui {

enum NavigateBtn : unsigned {
    nbFirst = 1u << 0,
    nbPrior = 1u << 1,
    nbNext = 1u << 2,
    nbLast = 1u << 3,
    nbInsert = 1u << 4,
    nbDelete = 1u << 5,
    nbEdit = 1u << 6,
    nbPost = 1u << 7,
    nbCancel = 1u << 8,
    nbRefresh = 1u << 9,
};
using NavigateButtons = unsigned;
inline constexpr NavigateButtons nbAll = 0x3FF;

class KORVA_UI_EXPORT DBNavigator : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBNavigator")
public:
    explicit DBNavigator(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);

    NavigateButtons VisibleButtons() const { return visible_; }
    void SetVisibleButtons(NavigateButtons buttons);
    bool ConfirmDelete = true;

    // Does what the button does, as a click would (also when hidden).
    void BtnClick(NavigateBtn button);
    bool ButtonEnabled(NavigateBtn button) const;
    QToolButton* Button(NavigateBtn button) const;

    // After a button's action: the button pressed.
    std::function<void(QObject* sender, NavigateBtn button)> OnClick;

private:
    void updateButtons();
    void act(NavigateBtn button);

    QPointer<db::DataSource> source_;
    NavigateButtons visible_ = nbAll;
    std::map<NavigateBtn, QToolButton*> buttons_;
    QMetaObject::Connection conn_[3];
};

}  // namespace ui
