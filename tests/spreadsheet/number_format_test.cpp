/*
 * Runs numberFormatOf over a table of display masks and compares each result with the spreadsheet
 * number format expected for it. Digit placeholders pass through, and literal text comes out with
 * a backslash before each character.
 */
#include "platform/spreadsheet/Sheet.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    const char* expected;
};

class NumberFormatOf : public ::testing::TestWithParam<MaskCase> {};

TEST_P(NumberFormatOf, IsTheSpreadsheetsFormatOfTheMask) {
    EXPECT_EQ(spreadsheet::numberFormatOf(QString::fromUtf8(GetParam().mask)),
              QString::fromUtf8(GetParam().expected));
}

// The comma of ##0,.00 moves in among the digits, giving #,#0.00, and one before a single digit
// gains a # in front. A semicolon outside quotes parts sections; inside quotes it is escaped like
// other text.
INSTANTIATE_TEST_SUITE_P(
    Masks, NumberFormatOf,
    ::testing::Values(MaskCase{"GeneralWhenEmpty", "", ""}, MaskCase{"WholeNumber", "0", "0"},
                      MaskCase{"TwoDecimals", "##0.00", "##0.00"},
                      MaskCase{"GroupedKeepsItsPlace", "###,##0.00", "###,##0.00"},
                      MaskCase{"GroupedShort", "#,##0", "#,##0"},
                      // A comma after the digits would divide by a thousand there.
                      MaskCase{"CommaAfterDigitsGroups", "##0,.00", "#,#0.00"},
                      MaskCase{"CommaBeforeOneDigit", "Total:,0", "\\T\\o\\t\\a\\l\\:#,0"},
                      MaskCase{"PercentIsLiteral", "0%", "0\\%"},
                      MaskCase{"QuotedText", "'R$ '0.00", "\\R\\$\\ 0.00"},
                      MaskCase{"SecondPointIsLiteral", "0.0.0", "0.0\\.0"},
                      MaskCase{"Sections", "0.00;(0.00);'zero'", "0.00;\\(0.00\\);\\z\\e\\r\\o"},
                      MaskCase{"SemicolonInQuotes", "'a;b'0", "\\a\\;\\b0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
