#pragma once
// TCF_Pesquisa: what the module's three row-picking dialogs share. A modal
// window with a white toolbar ("&OK", "&Cancela"), a search panel Panel1
// that each dialog fills, and a read-only grid DBGrid1 over the dialog's
// query Query on "Data_Base"; the pop-up menu PopupMenu1 of the form and the
// grid holds the search entry (F3), "OK" (Enter) and "Cancela" (Esc).
//
// The dialogs live as long as the module (created at load, freed by
// LibExit) and build their components on first use (ui::Form); each use
// shows the dialog modally and closes the query before it returns. Enter belongs to the search area
// while the focus is in it (its own menu entry runs the search there) and picks the row everywhere
// else.

#include "platform/db/Types.h"
#include "platform/ui/Form.h"

#include <functional>

class QWidget;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class Bevel;
class DBGrid;
class DBGridColumn;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
}  // namespace ui

class TCF_Pesquisa : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCF_Pesquisa")
public:
    // ---- components (built on first use) ----
    ui::Component<ui::Panel> Panel_ToolBar{this};
    ui::Component<ui::Panel> Panel_TopToolBar{this};
    ui::Component<ui::ToolBar> ToolBar1{this};
    ui::Component<ui::Bevel> Bevel_Panel{this};
    ui::Component<ui::SpeedButton> B_OK{this};       // "&OK"
    ui::Component<ui::SpeedButton> B_Cancela{this};  // "&Cancela"
    ui::Component<ui::Panel> Panel1{this};           // the search panel, below the toolbar
    ui::Component<ui::DBGrid> DBGrid1{this};
    ui::Component<db::Query> Query{this};
    ui::Component<db::DataSource> DataSource1{this};
    ui::Component<ui::PopupMenu> PopupMenu1{this};
    ui::Component<ui::MenuItem> Pesquisar1{this};   // the search, F3
    ui::Component<ui::MenuItem> N1{this};           // separator
    ui::Component<ui::MenuItem> OK1{this};          // "OK", Enter
    ui::Component<ui::MenuItem> Cancela1{this};     // "Cancela", Esc
    ui::Component<ui::PopupMenu> PopupMenu2{this};  // of the search area: its Enter entry

    // ---- handlers ----
    virtual void B_OKClick(QObject* Sender);        // modal result OK
    virtual void B_CancelaClick(QObject* Sender);   // modal result Cancel
    virtual void OK1Click(QObject* Sender);         // clicks B_OK
    virtual void Cancela1Click(QObject* Sender);    // clicks B_Cancela
    virtual void DBGrid1DblClick(QObject* Sender);  // clicks B_OK
    virtual void Pesquisar1Click(QObject* Sender) = 0;
    virtual void DBGrid1TitleClick(const ui::DBGridColumn& Column) = 0;

protected:
    // `searchCaption` is Pesquisar1's caption.
    TCF_Pesquisa(QObject* owner, const QString& searchCaption);
    void BuildComponents() override;

    // Shows the dialog modally and returns the value of column resultField
    // (1-based) of the current row when it closed with OK, else Null; the
    // query is closed on every way out. `allValues`, when given, receives
    // every column of the picked row.
    db::Value pick(int resultField, QVariantList* allValues = nullptr);

    // The search area's pop-up menu PopupMenu2 with its one entry, which
    // Enter runs: while the focus is inside the area, OK1 gives up its Enter.
    ui::MenuItem* addSearchAreaEntry(QWidget* area, const QString& name, const QString& caption,
                                     std::function<void(QObject*)> onClick);

    void showEvent(QShowEvent* e) override;
    bool centredOnScreen_ = false;  // placed in the middle of the screen when first shown

private:
    QString searchCaption_;
    bool placed_ = false;
    void followFocus(QWidget* now);
    QWidget* searchArea_ = nullptr;
};
