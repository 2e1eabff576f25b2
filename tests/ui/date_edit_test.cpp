// Date edit: typed texts and what they become, leaving with a bad text,
// SetDate and its change handler.

#include "ui_test_support.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageDlg.h"

#include <QLineEdit>
#include <QTest>

namespace {

// One row per parameterised run. For a refused text, date and shown repeat the starting date, 5
// March 2024, because the box falls back to what it held before the typing.
struct TypedCase {
    const char* name;
    const char* typed;
    QDate date;         // Date() after leaving the box
    const char* shown;  // the box's text after leaving it
    bool complaint;     // a message box on leaving
};

class DateEditTyping : public ::testing::TestWithParam<TypedCase> {};

TEST_P(DateEditTyping, TextBecomesADateOrIsRefusedOnExit) {
    const TypedCase& c = GetParam();
    QWidget window;
    auto* edit = new ui::DateEdit(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    // Set before OnChange is hooked up, so the starting date is not counted in changes.
    edit->SetDate(QDate(2024, 3, 5));
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(testsupport::activateWindow(&window));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typing has to begin at the first place of the mask: from there "31122023" fills day, month
    // and year and reads 31/12/2023, with no slashes typed.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, c.typed);
    // Has to exist before the focus moves, since leaving the box is what raises the complaint.
    ui::MessageBoxScript script;
    next->setFocus();
    EXPECT_EQ(edit->Date(), c.date);
    EXPECT_EQ(edit->Text(), QString(c.shown));
    if (c.complaint) {
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.endsWith("não é uma data válida"));
        EXPECT_EQ(changes, 0);
    } else {
        EXPECT_TRUE(script.shown().empty());
        // Deleting the old text is not reported as a change of its own: "05032024" ends on the
        // starting date and counts 0, "29022024" counts 1, and the emptied box counts 1 for the
        // null date.
        EXPECT_EQ(changes, c.date == QDate(2024, 3, 5) ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateEditTyping,
    ::testing::Values(TypedCase{"Valid", "31122023", QDate(2023, 12, 31), "31/12/2023", false},
                      TypedCase{"SameDate", "05032024", QDate(2024, 3, 5), "05/03/2024", false},
                      TypedCase{"LeapDay", "29022024", QDate(2024, 2, 29), "29/02/2024", false},
                      TypedCase{"NoSuchDay", "31022024", QDate(2024, 3, 5), "05/03/2024", true},
                      TypedCase{"Incomplete", "1203", QDate(2024, 3, 5), "05/03/2024", true},
                      TypedCase{"Emptied", "", QDate(), "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Three calls give two entries, as the repeated date is silent. A null date makes Text() empty
// while displayText() still shows the blank mask.
TEST(DateEditTest, SetDateShowsTheShortDateAndRunsTheHandlerOnlyOnAChange) {
    ui::DateEdit edit;
    QStringList seen;
    edit.OnChange = [&](QObject* sender) { seen << static_cast<ui::DateEdit*>(sender)->Text(); };
    edit.SetDate(QDate(2024, 1, 9));
    edit.SetDate(QDate(2024, 1, 9));
    edit.SetDate(QDate());
    EXPECT_EQ(seen, (QStringList{"09/01/2024", ""}));
    EXPECT_FALSE(edit.Date().isValid());
    EXPECT_EQ(edit.displayText(), "__/__/____");
}

TEST(DateEditTest, TypingACompleteDateTakesEffectBeforeLeaving) {
    QWidget window;
    auto* edit = new ui::DateEdit(&window);
    QList<QDate> seen;
    edit->OnChange = [&](QObject*) { seen << edit->Date(); };
    ASSERT_TRUE(testsupport::activateWindow(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    // Seven digits leave the year one short (01/02/202_), so the handler stays quiet. The eighth
    // completes 1 February 2025, day first, while the box still has the focus.
    QTest::keyClicks(edit, "0102202");
    EXPECT_TRUE(seen.isEmpty());
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(seen, QList<QDate>{QDate(2025, 2, 1)});
}

}  // namespace
