// The base of the small parameter dialogs: Enter between controls, Enter in
// a data grid, and OK / Cancel handing the focused control's text over first.

#include "filter_fixture.h"
#include "framework/C_Filter5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace filtertest {
namespace {

using DialogPtr = std::unique_ptr<TFilter5, ui::FormDeleter>;

TEST(Filter5Layout, CaptionButtonsAndKeyPreview) {
    DialogPtr d(ui::CreateForm<TFilter5>(nullptr));
    EXPECT_EQ(d->Caption(), "Filter5");
    // The form sees a key before the focused control does, which lets it act on Enter for any
    // control.
    EXPECT_TRUE(d->KeyPreview());
    EXPECT_EQ(d->SpeedButton2->Caption(), "&OK");
    EXPECT_EQ(d->SpeedButton1->Caption(), "&Cancela");
}

TEST(Filter5Enter, MovesTheFocusOnFromAnyControlButAGrid) {
    // A factory instead of a widget, because each case needs a new control inside a new dialog.
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"line edit", [](QWidget* p) { return new QLineEdit(p); }},
        {"data-aware edit", [](QWidget* p) { return new ui::DBEdit(p); }},
        {"memo", [](QWidget* p) { return new QPlainTextEdit(p); }},
        {"combo box", [](QWidget* p) { return new QComboBox(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogPtr d(ui::CreateForm<TFilter5>(nullptr));
        QWidget* first = c.make(d.get());
        first->setGeometry(8, 50, 120, 40);
        // Created after the first control, which makes it the next one in Qt's default tab order.
        auto* next = new QLineEdit(d.get());
        next->setGeometry(8, 100, 120, 21);
        ASSERT_TRUE(testsupport::activateWindow(d.get()));
        first->setFocus();
        // Without the focus on the first control, the check after the key would prove nothing.
        ASSERT_TRUE(first->hasFocus());
        // The key is swallowed: an edit never sees its Return, a memo gets no line.
        auto* line = qobject_cast<QLineEdit*>(first);
        std::unique_ptr<QSignalSpy> returns;
        // Only the line edits have this signal; for the memo and the combo box the cast gives null
        // and no spy is made.
        if (line) returns = std::make_unique<QSignalSpy>(line, &QLineEdit::returnPressed);
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus());
        if (auto* memo = qobject_cast<QPlainTextEdit*>(first)) {
            EXPECT_TRUE(memo->toPlainText().isEmpty());
        }
        if (returns) {
            EXPECT_EQ(returns->count(), 0);
        }
    }
}

// Adds nothing to the fixture but gives the tests that need the database a suite of their own.
class Filter5Grid : public FilterFixture {};

TEST_F(Filter5Grid, EnterMovesTheSelectedColumnAndWraps) {
    auto table = mainTable();
    db::DataSource source(table.get());
    DialogPtr d(ui::CreateForm<TFilter5>(nullptr));
    auto* grid = new ui::DBGrid(d.get());
    grid->SetDataSource(&source);
    grid->AddColumn("NUMERO", "Número");
    grid->AddColumn("DESCRICAO_GRUPO_ESPECIE", "Grupo");
    grid->AddColumn("DATA_ABATE", "Data");
    grid->setGeometry(8, 50, 300, 150);
    // The place the focus would go if Enter were treated here as in other controls.
    auto* after = new QLineEdit(d.get());
    after->setGeometry(8, 210, 100, 21);
    ASSERT_TRUE(testsupport::activateWindow(d.get()));
    grid->setFocus();
    grid->SetSelectedIndex(0);
    // Four presses from column 0 of three: 1, 2, back to 0, then 1 again. The focus stays in the
    // grid even at the wrap.
    for (int expected : {1, 2, 0, 1}) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->SelectedIndex(), expected);
        EXPECT_FALSE(after->hasFocus());
    }
}

// OK and Cancel take the focus away first, so the focused data-aware control
// hands its typed text to its field before the dialog closes.
TEST_F(Filter5Grid, ButtonsHandTheTypedTextOverFirst) {
    // Both buttons must hand the text over; only the modal result differs.
    const struct {
        const char* name;
        bool ok;
        int result;
    } cases[] = {{"OK", true, ui::mrOk}, {"Cancela", false, ui::mrCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = mainTable();
        db::DataSource source(table.get());
        DialogPtr d(ui::CreateForm<TFilter5>(nullptr));
        auto* edit = new ui::DBEdit(d.get());
        edit->SetDataSource(&source);
        edit->SetDataField("DESCRICAO_GRUPO_ESPECIE");
        edit->setGeometry(8, 50, 200, 21);
        QString fieldDuringClose;
        // Queued before ShowModal, which blocks, so the steps run inside its loop. With the dialog
        // as context the call is dropped if the dialog is gone.
        QTimer::singleShot(0, d.get(), [&] {
            ASSERT_TRUE(testsupport::activateWindow(d.get()));
            edit->setFocus();
            // The typing then replaces the field's text instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, "NOVO");
            ui::SpeedButton* button = c.ok ? d->SpeedButton2 : d->SpeedButton1;
            QTest::mouseClick(button, Qt::LeftButton);
            // Read straight after the click, before ShowModal has returned.
            fieldDuringClose = table->FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString();
        });
        EXPECT_EQ(d->ShowModal(), c.result);
        // Holds for Cancel too: closing with it does not take the typed text back out of the
        // field.
        EXPECT_EQ(fieldDuringClose, "NOVO");
        EXPECT_FALSE(edit->hasFocus());
    }
}

}  // namespace
}  // namespace filtertest
