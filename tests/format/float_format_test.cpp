// Float masks as the windows and printouts use them, Brazilian separators.
#include "platform/format/Format.h"
#include "tests/format/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    double value;
    const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.mask << "\" " << c.value;
}

class FloatMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Each row is a mask, a value and the exact text, with a dot between thousands and a comma before
// the decimals.
TEST_P(FloatMaskTest, FormatsAsClerksExpect) {
    const MaskCase& c = GetParam();
    const format::FormatSettings brazil;
    EXPECT_EQ(format::formatFloat(QString::fromUtf8(c.mask), c.value, brazil),
              QString::fromUtf8(c.expected));
}

// The number a mask shows is written by the mask as the value itself is.
TEST_P(FloatMaskTest, TheValueAsShownFormatsTheSame) {
    // Rounding twice must not move the figure or change the section. 1500.257 is shown as
    // 1.500,26, so valueAsShown gives 1500.26 and that must format the same. With the zero
    // section, 0.04 becomes 0 and must still give the word and not a number.
    const MaskCase& c = GetParam();
    const format::FormatSettings brazil;
    const QString mask = QString::fromUtf8(c.mask);
    EXPECT_EQ(format::formatFloat(mask, format::valueAsShown(mask, c.value), brazil),
              QString::fromUtf8(c.expected));
}

// These compare doubles exactly, so the result must be the very double the literal stands for, not
// one with a rounding remainder in its last bits.
TEST(FloatMask, ValueAsShownIsTheRoundedFigure) {
    EXPECT_EQ(format::valueAsShown("#,##0.00", 5689.0937), 5689.09);
    EXPECT_EQ(format::valueAsShown("#,##0.00", 7669.599999999999), 7669.6);
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The expected 2.68 needs rounding on the decimal form.
    EXPECT_EQ(format::valueAsShown("#,##0.00", 2.675), 2.68);
    // Halves go away from zero, so a negative value moves down: -1.005 gives -1.01.
    EXPECT_EQ(format::valueAsShown("#,##0.00", -1.005), -1.01);
    // Half goes up to 13 here, where rounding to the even neighbour would give 12.
    EXPECT_EQ(format::valueAsShown("#,##0", 12.5), 13);
    EXPECT_EQ(format::valueAsShown("", 1.23456), 1.23456);  // no mask: the general format
}

// Sections are positive, negative and zero, and the choice is made after rounding: -0.001 with two
// decimals is zero, so the brackets are not used, and 0.04 with one decimal takes the zero
// section. A negative section writes its own sign, so "0;0" shows -5 as 5. An empty negative or
// zero section falls back to the first one. An empty first section, like an empty mask, gives the
// general format.
const MaskCase kMaskCases[] = {
    // whole numbers
    {"HeadCount", "0", 125, "125"},
    {"HeadCountNoGrouping", "0", 1234567, "1234567"},
    {"HeadCountRoundsHalfUp", "0", 2.5, "3"},
    {"HeadCountNegativeHalf", "0", -2.5, "-3"},
    {"HeadCountBelowHalf", "0", 2.4999, "2"},
    {"HeadCountZero", "0", 0, "0"},
    {"NegativeTinyIsZero", "0", -0.4, "0"},
    {"NumberPadded", "000", 7, "007"},
    {"NumberWiderThanMask", "000", 1234, "1234"},
    {"NumberNegativePadded", "000", -7, "-007"},
    // decimals and grouping
    {"ShortMask", "##0.00", 1234.5, "1234,50"},
    {"ShortMaskSmall", "##0.00", 0.5, "0,50"},
    {"ShortMaskNegative", "##0.00", -0.5, "-0,50"},
    {"Money", "###,##0.00", 1234567.891, "1.234.567,89"},
    {"MoneySmall", "###,##0.00", 12.3, "12,30"},
    {"MoneyThousand", "###,##0.00", 1000, "1.000,00"},
    {"MoneyNegative", "###,##0.00", -1234.5, "-1.234,50"},
    {"MoneyZero", "###,##0.00", 0, "0,00"},
    {"MoneyBillions", "###,##0.00", 9876543210.12, "9.876.543.210,12"},
    {"WideMoney", "###,###,##0.00", 123456789.5, "123.456.789,50"},
    {"CreditMask", "##,###,##0.00", 1500.257, "1.500,26"},
    {"Weight", "###,##0.0", 15234.56, "15.234,6"},
    {"WideWeight", "###,###,##0.0", 999999.95, "1.000.000,0"},
    // rounding on the decimal form
    {"HalfCentUp", "0.00", 0.005, "0,01"},
    {"BinaryBelowHalf", "0.00", 2.675, "2,68"},
    {"BinaryBelowHalfNegative", "0.00", -2.675, "-2,68"},
    {"SumOfTenths", "0.00", 0.1 + 0.2, "0,30"},
    {"ComputedJustBelowHalf", "0", 4.35 * 100 - 0.5, "435"},
    {"TypedHalfCent", "0.00", 1.005, "1,01"},
    {"CarryThroughNines", "#,0.00", 9999.995, "10.000,00"},
    {"HalfCentNegativeToZero", "0.00", -0.004, "0,00"},
    {"OptionalDecimals", "0.##", 1.5, "1,5"},
    {"OptionalDecimalsWhole", "0.##", 1, "1"},
    {"NoIntegerPlaceholder", "#.00", 0.25, ",25"},
    // sections
    {"TwoSectionsPositive", "#,0;-#,0", 1234, "1.234"},
    {"TwoSectionsNegative", "#,0;-#,0", -1234, "-1.234"},
    {"TwoSectionsZero", "#,0;-#,0", 0, "0"},
    {"TwoSectionsDecimals", "#,0.00;-#,0.00", -1234.567, "-1.234,57"},
    {"TwoSectionsDecimalsPositive", "#,0.00;-#,0.00", 0.1, "0,10"},
    {"BracketsNegative", "#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
    {"BracketsPositive", "#,0.00;(#,0.00)", 1234.5, "1.234,50"},
    {"BracketsRoundsToZero", "#,0.00;(#,0.00)", -0.001, "0,00"},
    {"NegativeSectionWithoutSign", "0;0", -5, "5"},
    {"EmptyNegativeSectionUsesPositive", "0.0;;'zero'", -1.25, "-1,3"},
    {"ZeroSection", "0.0;-0.0;'zero'", 0, "zero"},
    {"RoundsToZeroTakesZeroSection", "0.0;-0.0;'zero'", 0.04, "zero"},
    {"NegativeRoundsToZeroTakesZeroSection", "0.0;(0.0);\"nada\"", -0.04, "nada"},
    {"EmptyZeroSectionUsesPositive", "0.0;-0.0;", 0, "0,0"},
    // literals
    {"Percent", "0 %", 12, "12 %"},
    {"PercentRounded", "0 %", 17.5, "18 %"},
    {"FooterCount", "Total:,0", 1234, "Total:1.234"},
    {"FooterCountSmall", "Total:,0", 7, "Total:7"},
    {"SignAfterLeadingText", "Total:,0", -7, "Total:-7"},
    {"QuotedLiteralKeepsMaskCharacters", "'#0.,;'0", 5, "#0.,;5"},
    {"DoubleQuotedLiteral", "0\" kg\"", 5, "5 kg"},
    {"LiteralBetweenDigits", "00-00", 1234, "12-34"},
    {"OnlyText", "'nada'", 5, "nada"},
    // general format for an empty mask
    {"EmptyMask", "", 1234.5, "1234,5"},
    {"EmptyPositiveSection", ";0", 1234.5, "1234,5"},
};

// Both FloatMaskTest bodies run over the whole table, so a new row must hold for the value itself
// and also for its rounded figure.
INSTANTIATE_TEST_SUITE_P(Masks, FloatMaskTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloatMask, UsesTheGivenSeparators) {
    format::FormatSettings us;
    us.thousandSeparator = ',';
    us.decimalSeparator = '.';
    EXPECT_EQ(format::formatFloat("###,##0.00", 1234567.5, us), "1,234,567.50");
    // The brackets replace the minus sign, and the given decimal separator applies inside the
    // negative section too.
    EXPECT_EQ(format::formatFloat("#,0.00;(#,0.00)", -0.5, us), "(0.50)");
}

TEST(FloatMask, DefaultsToProcessSettings) {
    format::FormatSettings& process = format::FormatSettings::process();
    // The whole settings object is copied, since two of its fields change below and one assignment
    // at the end puts both back.
    const format::FormatSettings saved = process;
    // This expects the process settings to be Brazilian at the start, so a test that changes them
    // has to restore them.
    EXPECT_EQ(format::formatFloat("#,0.00", 1234.5), "1.234,50");
    process.decimalSeparator = '.';
    process.thousandSeparator = ' ';
    EXPECT_EQ(format::formatFloat("#,0.00", 1234.5), "1 234.50");
    process = saved;
}

}  // namespace
