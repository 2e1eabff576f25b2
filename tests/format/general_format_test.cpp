// The shortest number text: printouts write rates and date parts with it.
#include "platform/format/Format.h"
#include "tests/format/qstring_printer.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

struct GeneralCase {
    const char* name;
    double value;
    const char* expected;
};

void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << c.name << ": " << c.value;
}

class GeneralFormatTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormatTest, WritesShortestText) {
    const format::FormatSettings brazil;
    EXPECT_EQ(format::formatGeneral(GetParam().value, brazil),
              QString::fromUtf8(GetParam().expected));
}

// Numbers carry at most fifteen significant digits. That hides the binary remainder of 0.1 + 0.2,
// which becomes 0,3. Up to fifteen integer digits are written plainly and sixteen switch to an
// exponent. On the small side 0.0001 is still plain, while 0.00001 becomes 1E-5. Negative zero
// loses its sign.
const GeneralCase kGeneralCases[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Whole", 12, "12"},
    {"Rate", 17.5, "17,5"},
    {"Negative", -3.25, "-3,25"},
    {"NoGrouping", 1234567, "1234567"},
    {"SumOfTenths", 0.1 + 0.2, "0,3"},
    {"Third", 1.0 / 3, "0,333333333333333"},
    {"FifteenDigits", 123456789012345.0, "123456789012345"},
    {"SixteenDigitsUseExponent", 1234567890123456.0, "1,23456789012346E15"},
    {"LargeExponent", 1.5e20, "1,5E20"},
    {"SmallestPlain", 0.0001, "0,0001"},
    {"TinyUsesExponent", 0.00001, "1E-5"},
    {"TinyNegative", -2.5e-10, "-2,5E-10"},
    {"Rounded15", 2.675, "2,675"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"Infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "-INF"},
    // Rounded to 15 digits the largest double would pass itself and never read back.
    {"Largest", std::numeric_limits<double>::max(), "1,79769313486231E308"},
    {"MinusLargest", -std::numeric_limits<double>::max(), "-1,79769313486231E308"},
};

// Every general text reads back: the numeric edit shows it and reads it again.
TEST_P(GeneralFormatTest, ReadsBack) {
    const double value = GetParam().value;
    // NaN and the infinities have a text but are not expected to read back, so those rows end here
    // and pass.
    if (!std::isfinite(value)) return;
    const format::FormatSettings brazil;
    double back = 0;
    // An ASSERT, because after a failed read there is no value worth comparing.
    ASSERT_TRUE(format::tryStrToFloat(format::formatGeneral(value, brazil), &back, brazil));
    // The tolerance grows with the value, as fifteen digits lose a little: 1234567890123456 comes
    // back as 1234567890123460, which is off by 4 where about 12 is allowed. For zero the
    // tolerance is zero, so it must read back exactly.
    EXPECT_NEAR(back, value, std::abs(value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Values, GeneralFormatTest, ::testing::ValuesIn(kGeneralCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
