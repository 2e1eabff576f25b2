/*
 * Builds the window that the row-picking dialogs share and runs one modal pick in it. The menu
 * entries and the grid's double click all go through the two toolbar buttons, whose handlers set
 * the modal result that pick waits for. pick then reads the current row while the query is still
 * open and closes it on leaving. Derived dialogs extend BuildComponents, calling the base version
 * first, and register their search area through addSearchAreaEntry. From then on followFocus moves
 * the Enter shortcut between that area's entry and OK1 as the focus changes.
 */
#include "framework/C_Pesquisa.h"

#include "framework/FormSupport.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QHeaderView>
#include <QShowEvent>
#include <algorithm>

namespace {
constexpr int kWidestColumn = 250;
}  // namespace

TCF_Pesquisa::TCF_Pesquisa(QObject* owner, const QString& searchCaption)
    : ui::Form(owner), searchCaption_(searchCaption) {
    SetCaption(QStringLiteral("Pesquisa "));
    framework::applyFormFont(this, Qt::black);
}

void TCF_Pesquisa::BuildComponents() {
    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    B_OK = framework::addToolButton(ToolBar1, "B_OK", "&OK", "");
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela = framework::addToolButton(ToolBar1, "B_Cancela", "&Cancela", "");
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));

    Query = host::moduleQuery(this, QStringLiteral("Query"));
    DataSource1 = new db::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->setTabKeyNavigation(true);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    // The caller's columns come without widths: as wide as their contents, within reason.
    connect(DBGrid1->Model(), &QAbstractItemModel::modelReset, this, [this] {
        // Runs again on every model reset, so a new statement gets fresh widths. Contents that
        // need 400 end up at 250, while a column of 120 keeps its 120.
        DBGrid1->resizeColumnsToContents();
        for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
            DBGrid1->setColumnWidth(i, std::min(DBGrid1->columnWidth(i), kWidestColumn));
    });
    DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { DBGrid1TitleClick(c); };

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), searchCaption_, QKeySequence(Qt::Key_F3));
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    N1 = PopupMenu1->AddSeparator(QStringLiteral("N1"));
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"),
                              QKeySequence(Qt::Key_Return));
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QKeySequence(Qt::Key_Escape));
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    SetPopupMenu(PopupMenu1);
    ui::SetPopupMenu(DBGrid1, PopupMenu1);

    // The signal reports focus changes of the whole application, and now is null when no widget
    // has the focus. With this as context object, Qt drops the connection when the dialog is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void TCF_Pesquisa::B_OKClick(QObject*) {
    SetModalResult(ui::mrOk);
}

void TCF_Pesquisa::B_CancelaClick(QObject*) {
    SetModalResult(ui::mrCancel);
}

void TCF_Pesquisa::OK1Click(QObject*) {
    // Clicking the button keeps one path for menu, Enter and double click, so an override of
    // B_OKClick takes effect for all three.
    B_OK->Click();
}

void TCF_Pesquisa::Cancela1Click(QObject*) {
    B_Cancela->Click();
}

void TCF_Pesquisa::DBGrid1DblClick(QObject*) {
    B_OK->Click();
}

db::Value TCF_Pesquisa::pick(int resultField, QVariantList* allValues) {
    // The destructor closes the query on each return and also when an exception passes through. It
    // runs after the return value is built, so the fields are still readable below.
    struct CloseQuery {
        db::Query* q;
        ~CloseQuery() { q->Close(); }
    } close{Query};
    if (ShowModal() != ui::mrOk) return {};
    // A search the database refused leaves the query closed: there is no row to pick.
    if (!Query->Active() || Query->IsEmpty()) return {};
    // Fields counts from 0 and resultField from 1: a resultField of 3 reads Fields(2). The caller
    // must pass a number from 1 to the field count.
    const db::Value value = Query->Fields(resultField - 1).Value();
    if (allValues) {
        // The list is touched only once a row is picked. After a cancel it is as the caller passed
        // it, which TF_PesquisaGlobal::Open uses to tell the two cases apart.
        allValues->clear();
        for (int i = 0; i < Query->FieldCount(); ++i) allValues->append(Query->Fields(i).Value());
    }
    return value;
}

ui::MenuItem* TCF_Pesquisa::addSearchAreaEntry(QWidget* area, const QString& name,
                                               const QString& caption,
                                               std::function<void(QObject*)> onClick) {
    // Needs OK1 to exist, because followFocus below reads its shortcut; derived dialogs therefore
    // call this after the base BuildComponents. Only one area is remembered, so a second call
    // would take over from the first.
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    ui::MenuItem* entry = PopupMenu2->AddItem(name, caption, QKeySequence(Qt::Key_Return));
    entry->OnClick = std::move(onClick);
    ui::SetPopupMenu(area, PopupMenu2);
    searchArea_ = area;
    // The focus may already be inside the area, in which case no focus change would come to take
    // Enter from OK1.
    followFocus(QApplication::focusWidget());
    return entry;
}

void TCF_Pesquisa::followFocus(QWidget* now) {
    // Two entries with Enter would cancel each other out: the search area's
    // own entry takes Enter while the focus is inside it.
    const bool inSearchArea =
        now && searchArea_ && (now == searchArea_ || searchArea_->isAncestorOf(now));
    // An empty sequence leaves OK1 without a shortcut. Moving from the search box to the grid
    // gives Enter back to it.
    const QKeySequence enter = inSearchArea ? QKeySequence() : QKeySequence(Qt::Key_Return);
    if (OK1->ShortCut() != enter) OK1->SetShortCut(enter);
}

void TCF_Pesquisa::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. placed_ limits the centring to the first showing, so a position the user chose later
    // is kept.
    if (centredOnScreen_ && !placed_ && !e->spontaneous()) {
        placed_ = true;
        framework::centerOnScreen(this);
    }
    ui::Form::showEvent(e);
}
