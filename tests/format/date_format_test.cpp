// The short date format both ways, as the filter dialog and printouts use it.
#include "platform/format/Format.h"
#include "tests/format/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// The name is also the suffix of the generated test's name, so googletest needs it unique in the
// table and made of letters, digits and underscores.
struct ParseCase {
    const char* name;
    const char* text;
    QDate expected;  // invalid: the text must be refused
};

// googletest finds this overload through the namespace of its argument, so it has to stay beside
// ParseCase. Without it a failing row would be reported as raw bytes instead of its name and text.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << '"';
}

class StrToDateTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StrToDateTest, ReadsOrRefuses) {
    const ParseCase& c = GetParam();
    const format::FormatSettings brazil;
    const QString text = QString::fromUtf8(c.text);
    // The start value is a valid date that no row expects, so a refused text that still wrote to
    // the output shows up below.
    QDate tried(1900, 1, 1);
    const bool ok = format::tryStrToDate(text, &tried, brazil);
    if (c.expected.isValid()) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(tried, c.expected);
        // The throwing form must agree with the one that returns a bool, so each row goes through
        // both.
        EXPECT_EQ(format::strToDate(text, brazil), c.expected);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(tried, QDate(1900, 1, 1)) << "a refused text must leave the date alone";
        // A plain EXPECT_THROW would not look at the message. The message must quote the text as
        // it was given, so the row of three blanks expects three blanks between the quotes.
        try {
            format::strToDate(text, brazil);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const format::Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' não é uma data válida").arg(text));
        }
    }
}

// Refused rows cover dates that do not exist as well as texts of the wrong shape. 1900 is
// divisible by 100 but not by 400, so it has no 29 February, while 2000 has one. One-digit days
// and months are accepted, but a three-digit day or year is not, and blanks are allowed around the
// text but not inside it.
const ParseCase kParseCases[] = {
    {"Plain", "25/12/2024", QDate(2024, 12, 25)},
    {"OneDigitDayMonth", "5/3/2024", QDate(2024, 3, 5)},
    {"MixedDigits", "05/3/2024", QDate(2024, 3, 5)},
    {"SurroundingBlanks", "  01/02/2023 ", QDate(2023, 2, 1)},
    {"LeapDay", "29/02/2024", QDate(2024, 2, 29)},
    {"LeapDayCentury", "29/02/2000", QDate(2000, 2, 29)},
    {"LastDayOfYear", "31/12/1999", QDate(1999, 12, 31)},
    {"LeapDayInCommonYear", "29/02/2023", QDate()},
    {"LeapDayInNonLeapCentury", "29/02/1900", QDate()},
    {"ThirtyFirstOfFebruary", "31/02/2024", QDate()},
    {"ThirtyFirstOfApril", "31/04/2024", QDate()},
    {"DayZero", "00/01/2024", QDate()},
    {"DayTooBig", "32/01/2024", QDate()},
    {"MonthThirteen", "01/13/2024", QDate()},
    {"YearZero", "01/01/0000", QDate()},
    {"Letters", "ab/cd/efgh", QDate()},
    {"Word", "hoje", QDate()},
    {"Empty", "", QDate()},
    {"Blanks", "   ", QDate()},
    {"LikePattern", "%", QDate()},
    {"TwoParts", "10/05", QDate()},
    {"FourParts", "10/05/2024/1", QDate()},
    {"ThreeDigitDay", "010/05/2024", QDate()},
    {"ThreeDigitYear", "10/05/202", QDate()},
    {"OtherSeparator", "10-05-2024", QDate()},
    {"SignedPart", "+1/05/2024", QDate()},
    {"WithTime", "10/05/2024 10:00", QDate()},
    {"InnerBlank", "10/ 5/2024", QDate()},
};

INSTANTIATE_TEST_SUITE_P(Texts, StrToDateTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A two-digit year may lie at most fifty years back. In 2025, 75 gives 1975, exactly fifty years
// earlier; 74 would be fifty-one years back as 1974 and so becomes 2074. The 2000 rows check the
// same edge across a century: 50 gives 1950 and 49 gives 2049.
TEST(TwoDigitYear, PivotsFiftyYearsBack) {
    struct {
        int yy, current, expected;
    } cases[] = {{75, 2025, 1975}, {74, 2025, 2074}, {0, 2025, 2000},
                 {99, 2025, 1999}, {50, 2000, 1950}, {49, 2000, 2049}};
    for (const auto& c : cases)
        EXPECT_EQ(format::expandTwoDigitYear(c.yy, c.current), c.expected)
            << c.yy << " in " << c.current;
}

TEST(TwoDigitYear, StrToDateUsesTheCurrentYear) {
    // The years are worked out from today's date so that the test does not age. Ten years either
    // way stays well inside the window: in 2025 the texts end in 15 and 35 and must read as 2015
    // and 2035.
    const int current = QDate::currentDate().year();
    const format::FormatSettings brazil;
    const int yy = (current - 10) % 100;
    // The year is padded to two digits, so 2009 is written as 09 and not as 9.
    EXPECT_EQ(format::strToDate(QStringLiteral("01/06/%1").arg(yy, 2, 10, QChar('0')), brazil),
              QDate(current - 10, 6, 1));
    const int ahead = (current + 10) % 100;
    EXPECT_EQ(format::strToDate(QStringLiteral("01/06/%1").arg(ahead, 2, 10, QChar('0')), brazil),
              QDate(current + 10, 6, 1));
}

TEST(ShortDate, OrderComesFromTheFormat) {
    format::FormatSettings iso;
    iso.shortDateFormat = "yyyy-mm-dd";
    EXPECT_EQ(format::strToDate("2024-02-29", iso), QDate(2024, 2, 29));
    EXPECT_EQ(format::dateToStr(QDate(2024, 2, 9), iso), "2024-02-09");
    // The day-first text with slashes must fail here, as neither its order nor its separator is
    // that of the format.
    EXPECT_THROW(format::strToDate("29/02/2024", iso), format::Error);
    format::FormatSettings us;
    // Single letters write no leading zero, so 5 March comes out as 3/5/2024, yet two-digit parts
    // are still read.
    us.shortDateFormat = "m/d/yyyy";
    EXPECT_EQ(format::strToDate("12/25/2024", us), QDate(2024, 12, 25));
    EXPECT_EQ(format::dateToStr(QDate(2024, 3, 5), us), "3/5/2024");
}

TEST(ShortDate, WritesAndReadsBack) {
    const format::FormatSettings brazil;
    for (const QDate& d : {QDate(2024, 1, 5), QDate(1999, 12, 31), QDate(2024, 2, 29)}) {
        const QString text = format::dateToStr(d, brazil);
        EXPECT_EQ(text.size(), 10) << text.toStdString();
        EXPECT_EQ(format::strToDate(text, brazil), d);
    }
    EXPECT_EQ(format::dateToStr(QDate(2024, 1, 5), brazil), "05/01/2024");
    // An invalid date is written as empty text, not as an error.
    EXPECT_EQ(format::dateToStr(QDate(), brazil), "");
}

TEST(ShortDate, FollowsTheProcessSettings) {
    // This is a reference to the shared settings, so the change below reaches the calls that pass
    // no settings.
    format::FormatSettings& process = format::FormatSettings::process();
    // A failed EXPECT does not end the test, so the last line still puts the format back. An
    // ASSERT in between could skip it and leave later tests with the wrong format.
    const QString saved = process.shortDateFormat;
    EXPECT_EQ(format::dateToStr(QDate(2024, 7, 1)), "01/07/2024");
    process.shortDateFormat = "dd.mm.yy";
    EXPECT_EQ(format::dateToStr(QDate(2024, 7, 1)), "01.07.24");
    EXPECT_EQ(format::strToDate("1.7.2024"), QDate(2024, 7, 1));
    process.shortDateFormat = saved;
}

TEST(DateTimeText, TimeOnlyWhenNotMidnight) {
    const format::FormatSettings brazil;
    EXPECT_EQ(format::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), brazil),
              "05/03/2024 14:07:09");
    // One second past midnight is enough for the time to be written; at midnight exactly the date
    // stands alone.
    EXPECT_EQ(format::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)), brazil),
              "05/03/2024 00:00:01");
    EXPECT_EQ(format::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), brazil),
              "05/03/2024");
    EXPECT_EQ(format::dateTimeToStr(QDateTime(), brazil), "");
}

TEST(DateTimeText, PatternTokens) {
    const QDateTime t(QDate(2024, 3, 5), QTime(8, 4, 2, 7));  // a Tuesday
    // The token mm is the month, but right after an hour it means minutes: h:mm gives 8:04 while
    // dd/mm gives 05/03. Minutes can also be written as nn. Text in single or double quotes is
    // copied as it stands, so the d and e of 'de' are not taken for tokens.
    struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"hh:nn:ss.zzz", "08:04:02.007"},
        {"h:mm", "8:04"},
        {"ddd dddd", "ter terça-feira"},
        {"d 'de' mmmm 'de' yyyy", "5 de março de 2024"},
        {"mmm/yyyy", "mar/2024"},
        {"\"dia\" dd", "dia 05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::formatDateTime(QString::fromUtf8(c.pattern), t),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

}  // namespace
