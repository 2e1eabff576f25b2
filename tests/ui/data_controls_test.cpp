// Data-aware controls on a real embedded database: edits hand their text to
// the field, the grid and the query move together, lookup and combo boxes
// write or move what they should.

#include "ui_test_support.h"

#include "platform/ui/Application.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/ViewGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The tests start on the first row of an open query q over three items named um, dois and tres,
// with ds as its data source. Controls are created with window as their parent, which deletes
// them.
class DataControls : public uitest::OpenItemsFixture {};

TEST_F(DataControls, EditHandsItsTextToTheFieldWhenItLosesTheFocus) {
    auto* edit = new ui::DBEdit(window.get());
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    auto* other = new QLineEdit(window.get());
    other->move(0, 40);
    // Focus events reach a control only in an active window. Without this the handover on losing
    // the focus could not be tested, so the test stops here if activation fails.
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    EXPECT_EQ(edit->text(), "um");
    // The limit of 30 comes from the field; nothing in the test sets it.
    EXPECT_EQ(edit->maxLength(), 30);

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "primeiro");
    EXPECT_EQ(q->State(), db::DataSetState::Edit);       // typing opened the row
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "um");  // not handed over yet
    // Moving the focus is the only thing that happens between the two checks of the field, so the
    // handover must come from it.
    other->setFocus();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "primeiro");

    // The row moves: the edit shows the new row.
    q->Post();
    q->Next();
    EXPECT_EQ(edit->text(), "dois");
}

// A box the clerk is not in shows the start of a text longer than it is
// wide, when the row arrives and after the clerk leaves it.
TEST_F(DataControls, AnEditAtRestShowsTheStartOfItsText) {
    // The name is 29 characters long: it fits the field's 30 but not a box 60 pixels wide.
    exec(
        QStringLiteral("UPDATE KORVA_PEC.ITEM SET NOME = 'TRANSFERENCIA PARA OUTRA UNID' "
                       "WHERE ID = 2"));
    // The row was changed behind the query's back, so the query is opened again to fetch the new
    // name.
    q->Close();
    q->Open();
    auto* edit = new ui::DBEdit(window.get());
    edit->resize(60, 22);
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    auto* other = new QLineEdit(window.get());
    other->move(0, 40);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    // Keeps the focus away from the edit while the row arrives, as the first check is about a box
    // nobody is in.
    other->setFocus();
    q->Next();
    EXPECT_EQ(edit->text(), "TRANSFERENCIA PARA OUTRA UNID");
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setFocus();
    // Puts the cursor at the end of the text. Without this step the cursor could still be at 0 and
    // the last check would prove nothing.
    edit->end(false);
    other->setFocus();
    EXPECT_EQ(edit->cursorPosition(), 0);
}

// An emptied box hands a missing value over, as the database takes it.
TEST_F(DataControls, AnEmptiedEditIsNull) {
    auto* edit = new ui::DBEdit(window.get());
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Hands the text over while the focus is still in the box. The field then has to be null, not
    // merely hold an empty text.
    ui::UpdateRecord(q.get());
    EXPECT_TRUE(q->FieldByName("NOME").IsNull());
}

TEST_F(DataControls, UpdateRecordHandsPendingTextWithoutAFocusChange) {
    auto* edit = new ui::DBEdit(window.get());
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    edit->SetCharCase(ui::CharCase::Upper);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Acao ");
    // A letter typed by an input method arrives as text only.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString("ç"), Qt::NoModifier);
    // The upper-casing covers both ways of input and letters outside ASCII: the ç sent as text
    // arrives as Ç.
    EXPECT_EQ(edit->text(), "ACAO Ç");
    EXPECT_TRUE(edit->Modified());
    ui::UpdateRecord(q.get());
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "ACAO Ç");
    // Modified stands for text that the field has not taken yet, so the handover clears it
    // although the focus has not moved.
    EXPECT_FALSE(edit->Modified());
    // Posting goes through the cache; applying reaches the table.
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(itemName(1), "ACAO Ç");
}

TEST_F(DataControls, TypingIntoAReadOnlyQueryIsRefusedAndARefusedEditIsReported) {
    ui::Application app;
    QStringList errors;
    // The refusal below is thrown while a key event is handled, so it cannot be caught around
    // keyClicks. The application's handler is where the test sees it.
    app.OnException = [&](QObject*, const std::exception& e) { errors << e.what(); };
    q->ReadOnly = true;
    auto* edit = new ui::DBEdit(window.get());
    edit->SetDataSource(ds.get());
    edit->SetDataField("NOME");
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "um");
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_TRUE(errors.isEmpty());  // a read-only query refuses silently

    // A BeforeEdit that refuses reaches the handler in its own words.
    q->ReadOnly = false;
    q->BeforeEdit = [](db::Query&) { throw db::Error("registro bloqueado"); };
    QTest::keyClicks(edit, "y");
    // The refused key leaves no trace in the box, because the row must be open for editing before
    // the text may change.
    EXPECT_EQ(edit->text(), "um");
    EXPECT_EQ(errors, QStringList{"registro bloqueado"});
}

// A number the field refuses: Tab or Enter leaves the text in the box and
// the focus comes back to it; the field keeps its value. A save step that
// takes the text while the focus is still in the box tells the refusal once,
// also when the error window takes the focus away.
TEST_F(DataControls, ARefusedTextKeepsTheFocusAndIsToldOnce) {
    ui::Application app;
    QStringList errors;
    ui::Form errorWindow;
    app.OnException = [&](QObject*, const std::exception& e) {
        errors << QString::fromUtf8(e.what());
        // The error window is modal, as the module's is: it takes the focus.
        QMetaObject::invokeMethod(
            &errorWindow, [&] { errorWindow.SetModalResult(ui::mrOk); }, Qt::QueuedConnection);
        // ShowModal runs until the window is closed. The closing call is queued beforehand so that
        // the window's own event loop delivers it; after this line it would come too late.
        errorWindow.ShowModal();
    };
    auto* edit = new ui::DBEdit(window.get());
    edit->SetDataSource(ds.get());
    // VALOR is a number, 1.5 on the first row, so the text "x1" typed below cannot be converted.
    edit->SetDataField("VALOR");
    auto* other = new QLineEdit(window.get());
    other->move(0, 40);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(edit, Qt::Key_Tab); }},
        {"Backtab", [&] { QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click elsewhere", [&] { other->setFocus(Qt::MouseFocusReason); }},
        {"a save step", [&] { ui::guard(edit, [&] { ui::UpdateRecord(q.get()); }); }},
    };
    // Each round starts with the refused text of the round before still in the box. Selecting it
    // all lets the new typing replace it, and the errors are cleared so that the count of 1 holds
    // per round.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        errors.clear();
        // A fresh script per round records message boxes. It must stay empty, since the refusal is
        // to be told through OnException and not a second time in a box.
        ui::MessageBoxScript script;
        ASSERT_TRUE(testsupport::activateWindow(window.get()));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "x1");
        way.leave();
        // Lets queued events run before the checks, so that a second report or a late change of
        // focus would still be noticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.size(), 1) << errors.join(" | ").toStdString();
        EXPECT_TRUE(script.shown().empty());
        // Asks the window which of its children holds the focus, an answer that does not depend on
        // the window being active at this moment.
        EXPECT_EQ(window->focusWidget(), edit);
        EXPECT_EQ(edit->text(), "x1");
        EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), 1.5);
    }
}

TEST_F(DataControls, MemoAndTextShowTheirFields) {
    auto* memo = new ui::DBMemo(window.get());
    memo->SetDataSource(ds.get());
    memo->SetDataField("NOME");
    auto* text = new ui::DBText(window.get());
    text->SetDataSource(ds.get());
    text->SetDataField("VALOR");
    q->FieldByName("VALOR").SetDisplayFormat("0.00");
    q->First();
    EXPECT_EQ(memo->Text(), "um");
    // Text set by code counts as an edit like typed text: it opens the row, and UpdateRecord then
    // hands it to the field.
    memo->SetText("linha 1\nlinha 2");
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    ui::UpdateRecord(q.get());
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "linha 1\nlinha 2");
    // The field already has the new text but the row is not posted, so Cancel brings back the old
    // value and the memo follows.
    q->Cancel();
    EXPECT_EQ(memo->Text(), "um");
    EXPECT_FALSE(text->text().isEmpty());
}

TEST_F(DataControls, GridAndQueryMoveTogetherBothWays) {
    auto* grid = new ui::DBGrid(window.get());
    grid->resize(300, 200);
    grid->AddColumn("ID", "Código", 50);
    grid->AddColumn("NOME", "Nome", 120);
    grid->SetDataSource(ds.get());
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "tres");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(grid->columnWidth(1), 120);
    // RecNo counts from 1 and the grid's rows from 0, so record 1 is row 0 and the jump to the
    // last record below selects row 2.
    EXPECT_EQ(q->RecNo(), 1);  // reading every row did not move the query

    q->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(q->RecNo(), 2);
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "NOME");

    // A change of the current row shows at once.
    q->Edit();
    q->FieldByName("NOME").SetAsString("UM");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "UM");
    q->Post();
    // Deletes the first row, where the click left the query. The row "dois" moves up to index 0 in
    // the grid.
    q->Delete();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "dois");
}

// Rows whose indicator section has marked (dark) pixels.
QList<int> markedRows(ui::DBGrid* grid) {
    QHeaderView* h = grid->verticalHeader();
    // Grabs the header's viewport, so that the positions from sectionViewportPosition can be used
    // as image rows without an offset.
    const QImage image = h->viewport()->grab().toImage();
    QList<int> rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const int top = h->sectionViewportPosition(row);
        bool dark = false;
        // Stops at the lower edge of the image. A row scrolled out below it has no pixels to look
        // at and is not reported.
        for (int y = top; y < top + h->sectionSize(row) && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark = dark || qGray(image.pixel(x, y)) < 64;
        if (dark) rows << row;
    }
    return rows;
}

TEST_F(DataControls, GridIndicatorMarksTheCurrentRowAtAFixedWidth) {
    auto* grid = new ui::DBGrid(window.get());
    grid->resize(300, 200);
    grid->SetDataSource(ds.get());
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    // Taken with three rows, to be compared with the width at 150 rows, where row numbers would
    // need three digits.
    const int width = grid->verticalHeader()->width();
    EXPECT_LE(width, 14);
    // The header offers no text for a row, so its width has no reason to depend on the number of
    // rows.
    EXPECT_FALSE(grid->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_EQ(markedRows(grid), QList<int>{0});
    q->SetRecNo(3);
    EXPECT_EQ(markedRows(grid), QList<int>{2});

    // Many more rows: no digits to make room for, the columns stay in place.
    const int firstColumnAt = grid->columnViewportPosition(0) + grid->viewport()->x();
    // Adds 147 rows to the three that exist.
    for (int id = 4; id <= 150; ++id)
        exec(QStringLiteral("INSERT INTO KORVA_PEC.ITEM VALUES (%1, 'n', 0)").arg(id));
    q->Close();
    q->Open();
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalHeader()->width(), width);
    // columnViewportPosition is relative to the viewport, which a wider indicator would push to
    // the right. Adding the viewport's x gives the column's place in the whole grid.
    EXPECT_EQ(grid->columnViewportPosition(0) + grid->viewport()->x(), firstColumnAt);
    EXPECT_EQ(markedRows(grid), QList<int>{0});
}

// Columns keep their designed widths where those are enough and widen where
// this machine's font would cut a title or a value.
TEST_F(DataControls, GridColumnsShowTitlesAndValuesWhole) {
    const QString longName = QStringLiteral("TRANSFERENCIA PARA OUTRA UNID");
    exec(QStringLiteral("UPDATE KORVA_PEC.ITEM SET NOME = '%1' WHERE ID = 2").arg(longName));
    q->Close();
    q->Open();
    auto* grid = new ui::DBGrid(window.get());
    grid->resize(600, 200);
    // The first two widths are too small on purpose, one for its title and one for a value. The
    // third is ample and must stay at exactly 200.
    grid->AddColumn("ID", "Código do Item", 10);
    grid->AddColumn("NOME", "Nome", 20);
    grid->AddColumn("VALOR", "Valor", 200);
    grid->SetDataSource(ds.get());
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    // Titles and cells are measured apart because header and grid may use different fonts.
    const QFontMetrics titles(grid->horizontalHeader()->font());
    const QFontMetrics cells(grid->font());
    EXPECT_GT(grid->columnWidth(0), titles.horizontalAdvance(QStringLiteral("Código do Item")));
    EXPECT_GT(grid->columnWidth(1), cells.horizontalAdvance(longName));
    EXPECT_EQ(grid->columnWidth(2), 200);
}

// The grid's focus shows even when it has no row to highlight.
TEST_F(DataControls, AnEmptyGridMarksItsFocus) {
    // The item numbers start at 1, so this query opens without a row.
    auto none = query(QStringLiteral("SELECT ID, NOME FROM KORVA_PEC.ITEM WHERE ID < 0"));
    db::DataSource source(none.get());
    none->Open();
    auto* grid = new ui::DBGrid(window.get());
    grid->resize(300, 120);
    grid->SetDataSource(&source);
    auto* other = new QLineEdit(window.get());
    other->move(0, 150);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    other->setFocus();
    // The grid at rest is the picture to compare with: it must differ once the grid has the focus
    // and be the same again after the focus leaves. The second half shows that the focus, and not
    // some other repaint, made the difference.
    const QImage unfocused = grid->grab().toImage();
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_NE(grid->grab().toImage(), unfocused);
    other->setFocus();
    EXPECT_EQ(grid->grab().toImage(), unfocused);
    window.reset();  // before the data source it shows
}

TEST_F(DataControls, GridTitleClickAndDoubleClickRunTheirHandlers) {
    auto* grid = new ui::DBGrid(window.get());
    grid->resize(300, 200);
    grid->SetReadOnly(true);
    grid->AddColumn("ID", "Código", 50);
    grid->AddColumn("NOME", "Nome", 120);
    grid->SetDataSource(ds.get());
    QStringList seen;
    grid->OnTitleClick = [&](const ui::DBGridColumn& c) {
        // Puts the column's index, its field name and the name of its actual field into one text;
        // a click on the second title gives "1:NOME:NOME".
        seen << QString("%1:%2:%3").arg(c.Index()).arg(c.FieldName(), c.Field()->FieldName());
        EXPECT_EQ(c.Grid()->DataSet(), q.get());
    };
    int doubles = 0;
    grid->OnDblClick = [&](QObject*) { ++doubles; };
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    QHeaderView* header = grid->horizontalHeader();
    // Clicks 10 pixels inside the second title, away from the border where a press could start
    // resizing the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, 5));
    EXPECT_EQ(seen, QStringList{"1:NOME:NOME"});
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles, 1);
    // The double click is on row 1, so the query has moved to record 2 as with a single click.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->State(), db::DataSetState::Browse);  // read-only: no editing started
}

TEST_F(DataControls, EditableGridCellGoesToItsField) {
    auto* grid = new ui::DBGrid(window.get());
    grid->SetDataSource(ds.get());  // no columns given: one per field
    ASSERT_EQ(grid->ColumnCount(), 3);
    // Writes through the model as a cell editor would, to a row that is not current. The query
    // edits its current row, so it has to move to record 2 before the field takes the text.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 1), "segundo", Qt::EditRole));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "segundo");
}

TEST_F(DataControls, SelectedColumnAdvancesAndWraps) {
    auto* grid = new ui::DBGrid(window.get());
    grid->AddColumn("ID", "Código");
    grid->AddColumn("NOME", "Nome");
    grid->AddColumn("VALOR", "Valor");
    grid->SetDataSource(ds.get());
    // Starting at column 0, four steps give 1, 2, back to 0, and 1. The wrap stays on the same
    // row, as the record number checked at the end shows.
    const int expected[] = {1, 2, 0, 1};
    grid->SetSelectedIndex(0);
    for (int column : expected) {
        ASSERT_TRUE(ui::advanceGridColumn(grid));
        EXPECT_EQ(grid->SelectedIndex(), column);
    }
    EXPECT_EQ(q->RecNo(), 1);
}

// Adds nothing to DataControls but a suite name of its own for the lookup tests.
class LookupTest : public DataControls {};

TEST_F(LookupTest, KeyValueMovesTheListQueryAndChoosingMovesItToo) {
    auto* lookup = new ui::DBLookupComboBox(window.get());
    lookup->SetListSource(ds.get());
    lookup->SetKeyField("ID");
    lookup->SetListField("NOME");
    EXPECT_EQ(lookup->count(), 3);
    // The query stands on its first row, yet nothing is chosen: the box shows an entry once a key
    // is set, not because of where the list query is.
    EXPECT_EQ(lookup->currentIndex(), -1);

    lookup->SetKeyValue(3);  // an integer key finds the stored number 3.0
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(lookup->Text(), "tres");

    lookup->SetKeyValue(99);  // unknown: nothing shown, the query stays
    EXPECT_EQ(lookup->currentIndex(), -1);
    EXPECT_EQ(q->RecNo(), 3);

    int changes = 0;
    lookup->OnChange = [&](QObject*) { ++changes; };
    // Set with the handler already in place. The single change counted below is the user's, so
    // setting the key by code must not call OnChange.
    lookup->SetKeyValue(1.0);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    lookup->setFocus();
    QTest::keyClick(lookup, Qt::Key_Down);  // the user picks the next entry
    EXPECT_EQ(lookup->KeyValue().toDouble(), 2.0);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(changes, 1);

    // Reopening the list keeps the chosen key shown.
    q->Close();
    q->Open();
    // Reopening puts the query back on its first row, "um". The box goes by its key 2 and still
    // shows "dois".
    EXPECT_EQ(lookup->Text(), "dois");
}

TEST_F(LookupTest, BoundToADataFieldItWritesTheChosenKey) {
    // One row whose ITEM_ID is the constant 0. It comes from no item table, so an edit of it has
    // to stay in the query's cache.
    auto target = query("SELECT 0 AS ITEM_ID FROM DUAL");
    target->CachedUpdates = true;
    target->UpdateObject = &upd;
    db::DataSource targetSource(target.get());
    target->Open();
    auto* lookup = new ui::DBLookupComboBox(window.get());
    lookup->SetListSource(ds.get());
    lookup->SetKeyField("ID");
    lookup->SetListField("NOME");
    lookup->SetDataSource(&targetSource);
    lookup->SetDataField("ITEM_ID");
    // The field's value 0 matches none of the keys 1 to 3, so the box starts without an entry.
    EXPECT_EQ(lookup->currentIndex(), -1);
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    lookup->setFocus();
    // From no entry, Down goes to the first one, "um", whose key 1 is written to the target query.
    // The list's own query ds is not the one edited.
    QTest::keyClick(lookup, Qt::Key_Down);
    EXPECT_EQ(target->State(), db::DataSetState::Edit);
    EXPECT_EQ(target->FieldByName("ITEM_ID").AsInteger(), 1);
    EXPECT_EQ(lookup->Text(), "um");
}

TEST_F(DataControls, ComboBoxPickWritesTheFieldAtOnce) {
    auto* combo = new ui::DBComboBox(window.get());
    combo->SetSorted(true);
    combo->SetItems({"tres", "dois", "um"});
    combo->SetDataSource(ds.get());
    combo->SetDataField("NOME");
    // Sorting changes the order the items were given in, so index 0 below is "dois" and not
    // "tres".
    EXPECT_EQ(combo->Items(), (QStringList{"dois", "tres", "um"}));
    EXPECT_EQ(combo->Text(), "um");
    QStringList seen;
    combo->OnChange = [&](QObject*) { seen << combo->Text(); };
    // Choosing by code writes the field and calls OnChange straight away, without a focus change
    // or UpdateRecord.
    combo->SetItemIndex(0);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "dois");
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    EXPECT_EQ(seen, QStringList{"dois"});
    // The pick was not posted, so Cancel restores the field's value and the box shows it again.
    q->Cancel();
    EXPECT_EQ(combo->Text(), "um");
    q->Edit();
    q->FieldByName("NOME").SetAsString("outro");  // not an item: nothing chosen
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(DataControls, ComboBoxTypedTextTheFieldRefusesStaysPending) {
    auto* combo = new ui::DBComboBox(window.get());
    // The DropDown style gives the box a line edit to type into, which the rest of the test works
    // on.
    combo->SetStyle(ui::ComboStyle::DropDown);
    combo->SetItems({"1", "2"});
    combo->SetDataSource(ds.get());
    combo->SetDataField("VALOR");
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    const double before = q->FieldByName("VALOR").AsFloat();
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "abc");
    // Refused every time it is handed over, never dropped on the way.
    EXPECT_ANY_THROW(ui::UpdateRecord(q.get()));
    // The second call must fail as well. If the first refusal had discarded the text, this one
    // would pass silently and the clerk's input would be lost.
    EXPECT_ANY_THROW(ui::UpdateRecord(q.get()));
    EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), before);
    combo->lineEdit()->selectAll();
    // The comma is taken as the decimal sign, so the field receives 2.5. This also shows that a
    // corrected text gets through after two refusals.
    QTest::keyClicks(combo->lineEdit(), "2,5");
    ui::UpdateRecord(q.get());
    EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), 2.5);
}

// make creates a control under parent and returns the widget to be classified, which may be an
// inner part of that control or null.
struct CategoryCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    ui::EnterKeyCategory category;
};

class EnterKeyCategories : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(EnterKeyCategories, ControlFallsInItsCategory) {
    QWidget window;
    // The controls are children of window and are deleted with it at the end of the test.
    QWidget* w = GetParam().make(&window);
    EXPECT_EQ(ui::enterKeyCategory(w), GetParam().category);
}

// The cell editor is a plain QLineEdit and counts as DataGrid only because of the grid above it,
// so the category depends on the parents too. The function at the end turns each case's name into
// its test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, EnterKeyCategories,
    ::testing::Values(
        CategoryCase{"DataGrid", [](QWidget* p) { return new ui::DBGrid(p); },
                     ui::EnterKeyCategory::DataGrid},
        CategoryCase{"DataGridCellEditor",
                     [](QWidget* p) { return new QLineEdit((new ui::DBGrid(p))->viewport()); },
                     ui::EnterKeyCategory::DataGrid},
        CategoryCase{"DBMemo", [](QWidget* p) { return new ui::DBMemo(p); },
                     ui::EnterKeyCategory::Memo},
        CategoryCase{"PlainMemo", [](QWidget* p) { return new QPlainTextEdit(p); },
                     ui::EnterKeyCategory::Memo},
        CategoryCase{"ViewGridInner", [](QWidget* p) { return (new ui::ViewGrid(p))->View(); },
                     ui::EnterKeyCategory::ViewGrid},
        CategoryCase{"DBEdit", [](QWidget* p) { return new ui::DBEdit(p); },
                     ui::EnterKeyCategory::Other},
        CategoryCase{"Nothing", [](QWidget*) { return nullptr; }, ui::EnterKeyCategory::Other}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
