// The numeric edit: the key filter as one table of cases, parsing, the
// display form, and the range check when the focus leaves.

#include "platform/format/Format.h"
#include "platform/ui/Beep.h"
#include "platform/ui/NumEdit.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts beeps for as long as it lives. The handler is global and captures this, so the destructor
// has to remove it, or a later beep would write to a dead object. Don't copy or nest these: the
// handler points to one object, and the first destructor clears it.
struct BeepCounter {
    int beeps = 0;
    BeepCounter() {
        ui::setBeepHandler([this] { ++beeps; });
    }
    ~BeepCounter() { ui::setBeepHandler({}); }
};

constexpr int kAll = -1;  // the whole text selected

// One row is a starting text and caret, the keys typed, and the result. Keys are sent byte by
// byte, so they must be plain ASCII characters.
struct KeyCase {
    const char* name;
    int decimals;
    const char* text;
    int caret;         // kAll: whole text selected
    const char* keys;  // '\b' is Backspace
    const char* expected;
    int beeps;
    int caretAfter;  // -1: not checked
};

// Two rows cut the text after inserting. "12345" with the caret at 1 becomes "1,2345" on the
// comma, then "1,23" with the caret behind the comma at 2. "1,23" with the caret at 2 becomes
// "1,923" on the 9, then "1,92" with the caret at 3. At the end of full decimals there is nothing
// to push out, so in "1,234" the 4 is refused with one beep and the caret stays at 4.
const KeyCase kKeyCases[] = {
    {"separator_refused_without_decimals", 0, "", 0, ",", "", 1, -1},
    {"third_decimal_refused_at_the_end", 2, "", 0, "1,234", "1,23", 1, 4},
    {"point_types_the_comma", 2, "", 0, "1.5", "1,5", 0, -1},
    {"letters_and_blanks_refused", 2, "12", 2, "a ", "12", 2, -1},
    {"minus_puts_the_sign_in_front", 2, "25,00", 2, "-", "-25,00", 0, 3},
    {"minus_again_takes_it_away", 2, "-25,00", 3, "-", "25,00", 0, 2},
    {"minus_on_zero_does_nothing", 2, "0,00", 1, "-", "0,00", 0, -1},
    {"minus_replaces_a_whole_selection", 2, "25,00", kAll, "-5", "-5", 0, -1},
    {"nothing_typed_in_front_of_the_minus", 2, "-12", 0, "5", "-12", 1, -1},
    {"separator_jumps_behind_the_existing_one", 2, "12,50", 1, ",", "12,50", 0, 3},
    {"separator_cuts_digits_beyond_the_decimals", 2, "12345", 1, ",", "1,23", 0, 2},
    {"digit_among_full_decimals_pushes_the_last_out", 2, "1,23", 2, "9", "1,92", 0, 3},
    {"backspace_still_works_after_full_decimals", 2, "1,23", 4, "\b", "1,2", 0, -1},
    {"separator_typed_over_a_whole_selection", 2, "7,00", kAll, ",5", ",5", 0, -1},
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumEditKeys, FiltersAsTheClerkTypes) {
    const KeyCase& c = GetParam();
    BeepCounter counter;
    ui::NumEdit edit;
    edit.SetDecimals(c.decimals);
    // Decimals are set before the text, so the filter and the text agree from the start. The caret
    // comes after it, because setText moves the caret to the end.
    edit.setText(QString::fromUtf8(c.text));
    if (c.caret == kAll)
        edit.selectAll();
    else
        edit.setCursorPosition(c.caret);
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '\b')
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(&edit, QString(QChar(*k)));
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(counter.beeps, c.beeps);
    if (c.caretAfter >= 0) {
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Points are skipped, so "1.234,50" is 1234.5. A minus counts only in front: "1-2" reads as 12. A
// second comma is dropped and its digits stay, so "1,2,3" reads as 1.23. Text without digits gives
// 0.
TEST(NumEdit, ParsesDigitsTheFirstSeparatorAndALeadingMinus) {
    const std::pair<const char*, double> cases[] = {
        {"1.234,50", 1234.5}, {"-12", -12}, {"1-2", 12}, {"", 0}, {"abc", 0}, {"1,2,3", 1.23}};
    ui::NumEdit edit;
    for (const auto& [text, value] : cases) {
        edit.setText(QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(edit.Value(), value) << text;
    }
}

// DisplayText is the form for an edit without the focus and leaves text() alone. Two decimals are
// the default here, so "1234,5" is filled up to "1.234,50".
TEST(NumEdit, ShowsThousandsSeparatorsWhenNotFocused) {
    ui::NumEdit edit;
    edit.setText("1234,5");
    EXPECT_EQ(edit.DisplayText(), "1.234,50");
    edit.SetShowSeparator(false);
    EXPECT_EQ(edit.DisplayText(), "1234,50");
    // Unlike SetShowSeparator, this rewrites the text itself: 1234,5 is rounded to "1235", not cut
    // to "1234".
    edit.SetDecimals(0);
    EXPECT_EQ(edit.text(), "1235");
    edit.SetValue(-7);
    EXPECT_EQ(edit.text(), "-7");
}

class NumEditFocus : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new ui::NumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        ASSERT_TRUE(testsupport::activateWindow(&window));
        edit->OnExit = [this](QObject*) { ++exits; };
        edit->OnEnter = [this](QObject*) { ++enters; };
    }
    void leaveWith(double value) {
        edit->setFocus();
        QApplication::processEvents();
        edit->SetValue(value);
        other->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QWidget window;
    ui::NumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int exits = 0, enters = 0;
};

TEST_F(NumEditFocus, OutOfRangeKeepsTheFocusAndSkipsTheExit) {
    edit->MinValue = 1;
    edit->MaxValue = 10;
    int outOfRange = 0;
    edit->OnOutOfRange = [&](QObject*) { ++outOfRange; };
    // 0 lies below the minimum of 1: the handler runs once, OnExit doesn't, and the focus comes
    // back with the whole text selected, ready to be typed over.
    leaveWith(0);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());

    // 10 equals MaxValue and passes, so the limits belong to the range. The count of 1 is still
    // the one from the first attempt.
    leaveWith(10);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());
}

// MinValue and MaxValue keep their defaults, which means no check at all, even for a large
// negative number.
TEST_F(NumEditFocus, WithoutARangeAnyValuePassesAndEnteringSelectsAll) {
    BeepCounter counter;
    leaveWith(-123456);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(counter.beeps, 0);
    // leaveWith has entered the edit already, so the check compares with the count so far instead
    // of a fixed number. With the focus inside, the text has its two decimals but no thousands
    // separators.
    const int entersBefore = enters;
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(enters, entersBefore + 1);
    EXPECT_EQ(edit->text(), "-123456,00");
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// With OnOutOfRange unset, the beep is the only notice. The focus is kept just as it is when a
// handler is set.
TEST_F(NumEditFocus, OutOfRangeBeepsWhenNoHandlerIsSet) {
    BeepCounter counter;
    edit->MinValue = 1;
    edit->MaxValue = 10;
    leaveWith(11);
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
