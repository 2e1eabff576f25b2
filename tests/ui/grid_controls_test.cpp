// Control grid, navigator and the grid-suite view over a real query.

#include "ui_test_support.h"

#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ViewGrid.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class GridControls : public uitest::OpenItemsFixture {
protected:
    QStringList names() {
        QStringList out;
        const int keep = q->RecNo();
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("NOME").AsString();
        q->SetRecNo(keep);
        return out;
    }
};

TEST_F(GridControls, ControlGridMovesWithArrowsAndAppendsBelowTheLastRow) {
    auto* grid = new ui::DBCtrlGrid(window.get());
    grid->SetRowCount(2);
    grid->SetPanelHeight(29);
    grid->resize(200, 58);
    auto* edit = new ui::DBEdit(grid->Panel());
    edit->setGeometry(2, 2, 120, 24);
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    grid->SetDataSource(ds.get());
    int inserts = 0;
    q->AfterInsert = [&](db::Query&) { ++inserts; };
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(grid->Panel()->y(), 29);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(grid->TopRow(), 1);  // scrolled: the current row stays in view
    EXPECT_EQ(grid->ActiveRow(), 1);

    // Below the last row: a new row, its text typed and handed over on the next move.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(q->State(), db::DataSetState::Insert);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(edit->text(), "");
    QTest::keyClicks(edit, "quatro");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_EQ(names(), (QStringList{"um", "dois", "tres", "quatro"}));

    // An untouched new row is not followed by another.
    q->Last();
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(q->RecordCount(), 5);
    EXPECT_EQ(inserts, 2);

    grid->AllowInsert = false;
    q->Cancel();
    q->Last();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(q->RecordCount(), 4);
}

// While a row is being added (appended below the last or inserted before the
// current one) the other rows keep showing their texts.
TEST_F(GridControls, ControlGridShowsEveryRowWhileOneIsAdded) {
    auto* grid = new ui::DBCtrlGrid(window.get());
    grid->SetRowCount(5);
    grid->resize(200, 5 * 29);
    grid->SetDataSource(ds.get());
    // The texts of a row are ID, NOME and VALOR, with a decimal comma; the third row has no VALOR
    // and shows an empty text.
    const QStringList um{"1", "um", "1,5"}, dois{"2", "dois", "2,5"}, tres{"3", "tres", ""};
    ASSERT_EQ(grid->RowTexts(2), tres);

    q->Append();
    ASSERT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(grid->RowTexts(0), um);
    EXPECT_EQ(grid->RowTexts(1), dois);
    EXPECT_EQ(grid->RowTexts(2), tres);
    q->Cancel();

    q->SetRecNo(2);
    // The new row takes record 2, index 1 in the grid, and pushes dois and tres down to indexes 2
    // and 3.
    q->Insert();
    ASSERT_EQ(q->RecNo(), 2);
    EXPECT_EQ(grid->RowTexts(0), um);
    EXPECT_EQ(grid->RowTexts(2), dois);
    EXPECT_EQ(grid->RowTexts(3), tres);
    q->FieldByName("NOME").SetAsString("novo");
    // The text shows while the row is still unposted.
    EXPECT_EQ(grid->RowTexts(1).value(1), "novo");
    EXPECT_EQ(grid->RowTexts(3), tres);
}

TEST_F(GridControls, ControlGridClickOnAnotherRowMovesThere) {
    auto* grid = new ui::DBCtrlGrid(window.get());
    grid->SetRowCount(3);
    grid->resize(200, 87);
    grid->SetDataSource(ds.get());
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(150, 29 * 2 + 5));
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(grid->Panel()->y(), 58);
}

struct NavCase {
    const char* name;
    bool confirm;
    int answer;
    int rowsLeft;
    int questions;
};

// The parameter comes through WithParamInterface because the database fixture is already a gtest
// Test; TestWithParam would bring in a second one.
class NavigatorDelete : public GridControls, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigatorDelete, DeletesAfterTheAnswerOrWithoutAsking) {
    const NavCase& c = GetParam();
    ui::DBNavigator nav;
    nav.SetDataSource(ds.get());
    nav.SetVisibleButtons(ui::nbInsert | ui::nbDelete);
    nav.ConfirmDelete = c.confirm;
    // Holds the answer ready before the button is pressed, and counts the questions that were
    // asked.
    ui::MessageBoxScript script{c.answer};
    q->SetRecNo(2);
    nav.BtnClick(ui::nbDelete);
    EXPECT_EQ(q->RecordCount(), c.rowsLeft);
    EXPECT_EQ(int(script.shown().size()), c.questions);
}

// The NoConfirmation row carries a Cancel answer and still loses a record, which shows that the
// answer is not consulted when nothing is asked.
INSTANTIATE_TEST_SUITE_P(Answers, NavigatorDelete,
                         ::testing::Values(NavCase{"ConfirmedOk", true, ui::mrOk, 2, 1},
                                           NavCase{"ConfirmedCancel", true, ui::mrCancel, 3, 1},
                                           NavCase{"NoConfirmation", false, ui::mrCancel, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridControls, NavigatorShowsItsButtonSubsetAndInsertsBeforeTheCurrentRow) {
    ui::DBNavigator nav(window.get());
    nav.SetVisibleButtons(ui::nbInsert | ui::nbDelete);
    nav.SetDataSource(ds.get());
    // A child of a hidden window never counts as visible, so the window must be shown before
    // isVisible can tell the chosen buttons from the others.
    window->show();
    EXPECT_TRUE(nav.Button(ui::nbInsert)->isVisible());
    EXPECT_FALSE(nav.Button(ui::nbFirst)->isVisible());
    EXPECT_TRUE(nav.Button(ui::nbDelete)->isEnabled());
    q->SetRecNo(2);
    QTest::mouseClick(nav.Button(ui::nbInsert), Qt::LeftButton);
    EXPECT_EQ(q->State(), db::DataSetState::Insert);
    // The inserted row takes the number of the row it was put before; cancelling removes it and
    // leaves three.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_TRUE(nav.ButtonEnabled(ui::nbCancel));
    nav.BtnClick(ui::nbCancel);
    EXPECT_EQ(q->RecordCount(), 3);
    q->Close();
    EXPECT_FALSE(nav.Button(ui::nbInsert)->isEnabled());
}

TEST_F(GridControls, ViewGridFooterCountsRowsAndHeaderClickNamesThePressedColumn) {
    auto* view = new ui::ViewGrid(window.get());
    view->resize(400, 200);
    view->AddColumn("colID", "Código", "ID", 60);
    view->AddColumn("colNOME", "Nome", "NOME", 0);
    view->SetFooterVisible(true);
    view->SetFooterSummary(0, ui::SummaryKind::Count, "Total:,0");
    view->SetDataSource(ds.get());
    EXPECT_EQ(view->FooterText(0), "Total:3");
    EXPECT_EQ(view->FooterText(1), "");

    QStringList pressed;
    view->OnHeaderClick = [&](QObject* sender, int column) {
        auto* v = static_cast<ui::ViewGrid*>(sender);
        pressed << QString("%1/%2/%3")
                       .arg(column)
                       .arg(v->PressedColumn())
                       .arg(v->ColumnFieldName(column));
        v->SetSortOrder(column, v->ColumnSortOrder(column) == ui::SortOrder::Ascending
                                    ? ui::SortOrder::Descending
                                    : ui::SortOrder::Ascending);
    };
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    QHeaderView* header = view->View()->horizontalHeader();
    const QPoint onNome(header->sectionViewportPosition(1) + 10, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNome);
    EXPECT_EQ(view->ColumnSortOrder(1), ui::SortOrder::Ascending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNome);
    EXPECT_EQ(view->ColumnSortOrder(1), ui::SortOrder::Descending);
    EXPECT_EQ(view->ColumnSortOrder(0), ui::SortOrder::None);
    EXPECT_EQ(pressed, (QStringList{"1/1/NOME", "1/1/NOME"}));
    EXPECT_EQ(view->PressedColumn(), -1);

    q->Delete();
    EXPECT_EQ(view->FooterText(0), "Total:2");
}

TEST_F(GridControls, ViewGridWithoutHandlerSortsItselfAndStillFollowsTheQuery) {
    auto* view = new ui::ViewGrid(window.get());
    view->resize(400, 200);
    view->AddColumn("colNOME", "Nome", "NOME", 100);
    view->SetDataSource(ds.get());
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    QHeaderView* header = view->View()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QAbstractItemModel* m = view->View()->model();
    EXPECT_EQ(m->index(0, 0).data().toString(), "dois");
    EXPECT_EQ(m->index(2, 0).data().toString(), "um");
    // Clicking the first shown row ("dois") moves the query to its row.
    const QRect first = view->View()->visualRect(m->index(0, 0));
    QTest::mouseClick(view->View()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "dois");
    q->Last();
    EXPECT_EQ(view->View()->currentIndex().data().toString(), "tres");
}

TEST(ChoiceControls, RadioGroupColumnsAndIndexAndCheckBox) {
    QWidget window;
    auto* group = new ui::RadioGroup(&window);
    group->SetCaption("Abate");
    group->SetColumns(3);
    group->SetItems({"Próprio", "Terceiro", "Todos"});
    group->SetItemIndex(0);
    int clicks = 0;
    group->OnClick = [&](QObject*) { ++clicks; };
    window.show();
    EXPECT_EQ(group->ItemIndex(), 0);
    // Three columns: the items sit side by side.
    EXPECT_LT(group->Button(0)->x(), group->Button(1)->x());
    EXPECT_EQ(group->Button(0)->y(), group->Button(2)->y());
    QTest::mouseClick(group->Button(2), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // An index of -1 leaves no item chosen.
    group->SetItemIndex(-1);
    EXPECT_EQ(group->ItemIndex(), -1);

    auto* box = new ui::CheckBox("Gerar Agrupado por Grupo de Espécie", &window);
    box->SetChecked(true);
    box->SetEnabled(false);
    // A click on a disabled box is ignored, so the check mark stays.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->Checked());
    box->SetEnabled(true);
    int toggles = 0;
    box->OnClick = [&](QObject*) { ++toggles; };
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(toggles, 1);
}

}  // namespace
