// An editable data grid: a column edited by a pick list, moving on cell by
// cell, and an open cell editor committed or discarded by code.

#include "ui_test_support.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/MessageDlg.h"

#include <QAbstractItemView>
#include <QApplication>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class DataGridEditing : public uitest::OpenItemsFixture {
protected:
    void SetUp() override {
        uitest::OpenItemsFixture::SetUp();
        grid = new ui::DBGrid(window.get());
        grid->resize(300, 120);
        grid->AddColumn("ID", "Id");
        grid->AddColumn("NOME", "Nome");
        grid->AddColumn("VALOR", "Valor");
        grid->SetDataSource(ds.get());
        ASSERT_TRUE(testsupport::activateWindow(window.get()));
        grid->setFocus();
    }
    // Opens the cell editor of the current row's column.
    QWidget* editCell(int column) {
        grid->SetSelectedIndex(column);
        grid->edit(grid->currentIndex());
        return grid->indexWidget(grid->currentIndex());
    }
    ui::DBGrid* grid = nullptr;
};

TEST_F(DataGridEditing, PickListChoiceGoesToTheFieldAtOnce) {
    grid->SetColumnPickList(1, {"um", "dois", "quatro"});
    auto* box = qobject_cast<QComboBox*>(editCell(1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "um");  // the row's value is the choice shown
    box->setCurrentIndex(2);
    Q_EMIT box->activated(2);
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "quatro");
    // Other columns keep a text editor.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(editCell(2)));
}

// Keys in an open pick-list cell: with its list closed the arrow keys move
// between lines and change nothing; with the list open they move in the list
// and only a pick changes the value. The line is then left, and what the
// database holds is checked.
TEST_F(DataGridEditing, ArrowKeysInAPickListCellChangeOnlyWhatIsPicked) {
    const struct {
        const char* name;
        int startRow;  // 1-based
        bool listOpen;
        std::vector<Qt::Key> keys;
        int rowAfter;
        QString stored;  // NOME of the start row in the database afterwards
    } cases[] = {
        {"Down, list closed", 1, false, {Qt::Key_Down}, 2, "um"},
        {"Up, list closed", 2, false, {Qt::Key_Up}, 1, "dois"},
        {"Page Down, list closed", 1, false, {Qt::Key_PageDown}, 3, "um"},
        {"Down in the open list, then Escape", 1, true, {Qt::Key_Down, Qt::Key_Escape}, 1, "um"},
        {"Down in the open list, then Enter", 1, true, {Qt::Key_Down, Qt::Key_Return}, 1, "dois"},
    };
    grid->SetColumnPickList(1, {"um", "dois", "quatro"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        q->Close();
        q->Open();
        q->SetRecNo(c.startRow);
        auto* box = qobject_cast<QComboBox*>(editCell(1));
        ASSERT_TRUE(box);
        box->setFocus();
        if (c.listOpen) {
            box->showPopup();
            ASSERT_TRUE(box->view()->isVisible());
        }
        for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(q->RecNo(), c.rowAfter);
        EXPECT_EQ(grid->currentIndex().row() + 1, c.rowAfter);
        // Leaving the line posts what changed; the cache goes to the database.
        grid->CommitEditor();
        ui::CheckBrowseMode(q.get());
        q->ApplyUpdates();
        q->CommitUpdates();
        EXPECT_EQ(itemName(c.startRow), c.stored);
        exec(QString("UPDATE KORVA_PEC.ITEM SET NOME = '%1' WHERE ID = %2")
                 .arg(QStringList{"um", "dois", "tres"}[c.startRow - 1])
                 .arg(c.startRow));
    }
}

// A text cell takes no more than its column holds (NOME holds 30); number
// cells are not cut.
TEST_F(DataGridEditing, ATextCellTakesNoMoreThanItsColumnHolds) {
    const QString typed = QString("x").repeated(40);
    auto* name = qobject_cast<QLineEdit*>(editCell(1));
    ASSERT_TRUE(name);
    name->selectAll();
    QTest::keyClicks(name, typed);
    EXPECT_EQ(name->text(), typed.left(30));
    grid->DiscardEditor();
    auto* value = qobject_cast<QLineEdit*>(editCell(2));
    ASSERT_TRUE(value);
    value->selectAll();
    QTest::keyClicks(value, QString("1").repeated(40));
    EXPECT_EQ(value->text().size(), 40);
    grid->DiscardEditor();
}

// A cell text the field refuses (letters in a number, a day that does not
// exist): whatever key leaves the cell, the refusal is told once, the cell
// stays open with the text for correction and the cursor stays on it.
TEST_F(DataGridEditing, ARefusedCellKeepsItsTextAndTheCursor) {
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"Tab", Qt::Key_Tab},
                {"Enter", Qt::Key_Return},
                {"Down", Qt::Key_Down},
                {"Up", Qt::Key_Up}};
    q->SetRecNo(2);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        auto* cell = qobject_cast<QLineEdit*>(editCell(2));
        ASSERT_TRUE(cell);
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, "abc");
        ui::MessageBoxScript script;
        QTest::keyClick(cell, k.key);
        QCoreApplication::processEvents();  // Enter hands the text over once it is handled
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(grid->indexWidget(grid->currentIndex()), cell);
        EXPECT_EQ(QApplication::focusWidget(), cell);
        EXPECT_EQ(cell->text(), "abc");
        EXPECT_EQ(q->RecNo(), 2);
        EXPECT_EQ(grid->currentIndex(), grid->Model()->index(1, 2));
        EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), 2.5);
        // Code that saves without moving is refused alike.
        EXPECT_FALSE(grid->CommitEditor());
        EXPECT_EQ(script.shown().size(), 2u);
        grid->DiscardEditor();
    }
    // Corrected, the text goes to the field and the cell closes.
    auto* cell = qobject_cast<QLineEdit*>(editCell(2));
    ASSERT_TRUE(cell);
    cell->setText("7,5");
    EXPECT_TRUE(grid->CommitEditor());
    EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), 7.5);
}

// A line the query refuses to post keeps the cursor and the highlight:
// typing goes on in the line that is highlighted.
TEST_F(DataGridEditing, ARefusedLineKeepsTheCursorAndTheHighlight) {
    q->BeforePost = [](db::Query&) { throw db::Abort(); };
    for (bool rowSelect : {false, true}) {
        SCOPED_TRACE(rowSelect ? "row select" : "cell select");
        grid->SetRowSelect(rowSelect);
        q->SetRecNo(1);
        grid->SetSelectedIndex(1);
        grid->setFocus();
        auto* cell = qobject_cast<QLineEdit*>(editCell(1));
        ASSERT_TRUE(cell);
        cell->setText("outro");
        QTest::keyClick(cell, Qt::Key_Down);
        EXPECT_EQ(q->RecNo(), 1);
        EXPECT_EQ(grid->currentIndex().row(), 0);
        const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
        ASSERT_FALSE(selected.isEmpty());
        for (const QModelIndex& i : selected) EXPECT_EQ(i.row(), 0);
        q->Cancel();
    }
}

TEST_F(DataGridEditing, NextCellRunsAlongTheRowThenToTheNextOne) {
    const struct {
        int column, recNo;
    } steps[] = {{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 3}};
    grid->SetSelectedIndex(0);
    for (const auto& s : steps) {
        grid->SelectNextCell();
        EXPECT_EQ(grid->SelectedIndex(), s.column);
        EXPECT_EQ(q->RecNo(), s.recNo);
    }
}

TEST_F(DataGridEditing, ANewRowLeavesTheOtherRowsShown) {
    q->SetRecNo(2);
    q->Edit();  // the grid entered on a row, then a new line started
    q->Insert();
    auto* model = grid->Model();
    ASSERT_EQ(model->rowCount(), 4);
    const QStringList expected{"um", "", "dois", "tres"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(model->index(row, 1).data().toString(), expected[row]) << row;
}

TEST_F(DataGridEditing, OpenEditorCommittedOrDiscardedByCode) {
    auto* edit = qobject_cast<QLineEdit*>(editCell(1));
    ASSERT_TRUE(edit);
    edit->setText("novo");
    grid->CommitEditor();
    EXPECT_FALSE(grid->indexWidget(grid->currentIndex()));
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "novo");

    edit = qobject_cast<QLineEdit*>(editCell(1));
    ASSERT_TRUE(edit);
    edit->setText("descartado");
    grid->DiscardEditor();
    EXPECT_FALSE(grid->indexWidget(grid->currentIndex()));
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "novo");
}

}  // namespace
