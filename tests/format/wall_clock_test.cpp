// Dates and times as written, in a zone whose clock skipped a midnight.
#include "platform/format/Format.h"
#include "platform/format/WallClock.h"
#include "tests/format/qstring_printer.h"
#include "tests/support/LocalZone.h"

#include <gtest/gtest.h>

namespace {

// The zone object is a member, so it exists before SetUp runs and the check there already sees the
// chosen zone.
class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the zone in force does not skip that midnight, the tests would prove nothing. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(testsupport::clockSkipsMidnightOf(testsupport::saoPauloSkippedDay()));
    }
    testsupport::LocalZone zone{testsupport::kSaoPaulo};
};

struct Moment {
    const char* name;
    QDate date;
    QTime time;
};

class WallClockMoments : public WallClockTest, public ::testing::WithParamInterface<Moment> {};

// Date, time and text are checked apart, since a moment moved to the next time the clock showed,
// such as 01:00 for 00:00, must not pass.
TEST_P(WallClockMoments, KeepsTheDateAndTimeAsWritten) {
    const Moment& m = GetParam();
    const QDateTime t = format::wallClock(m.date, m.time);
    ASSERT_TRUE(t.isValid());
    EXPECT_EQ(t.date(), m.date);
    EXPECT_EQ(t.time(), m.time);
    EXPECT_EQ(t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
              m.date.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + m.time.toString());
    // A time the clock showed is the plain local date-time, equal in every way.
    const QDateTime local(m.date, m.time);
    // A time the clock jumped over can be invalid as a plain local date-time, and then there is
    // nothing to compare with.
    if (local.isValid()) {
        EXPECT_EQ(t, local);
        EXPECT_EQ(t.timeSpec(), Qt::LocalTime);
    }
}

// In this zone the clock jumped from 00:00 to 01:00 on 4 November 2018, so the first two rows were
// never shown by it. The hour before midnight on 16 February 2019 came twice. The last row is an
// ordinary midnight.
INSTANTIATE_TEST_SUITE_P(
    Zone, WallClockMoments,
    ::testing::Values(Moment{"skipped_midnight", QDate(2018, 11, 4), QTime(0, 0)},
                      Moment{"last_skipped_second", QDate(2018, 11, 4), QTime(0, 59, 59)},
                      Moment{"first_hour_after", QDate(2018, 11, 4), QTime(1, 0)},
                      Moment{"day_before", QDate(2018, 11, 3), QTime(23, 59, 59)},
                      Moment{"hour_shown_twice", QDate(2019, 2, 16), QTime(23, 30)},
                      Moment{"no_summer_time_any_more", QDate(2024, 11, 3), QTime(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallClockTest, SkippedTimesOrderAsTheClockRan) {
    const QDateTime before = format::wallClock(QDate(2018, 11, 3), QTime(23, 59, 59));
    const QDateTime midnight = format::wallClock(QDate(2018, 11, 4));
    // Counted with the offset before the jump, the skipped midnight is the same instant as
    // 01:00:00 after it. One second more keeps the comparison strict.
    const QDateTime after = format::wallClock(QDate(2018, 11, 4), QTime(1, 0, 1));
    EXPECT_LT(before, midnight);
    EXPECT_LT(midnight, after);
}

TEST_F(WallClockTest, TextReadsAsWritten) {
    EXPECT_EQ(format::parseWallClock(QStringLiteral("04/11/2018"), QStringLiteral("dd/MM/yyyy")),
              format::wallClock(QDate(2018, 11, 4)));
    // Half past midnight lies inside the skipped hour and must still be read as written.
    EXPECT_EQ(format::parseWallClock(QStringLiteral("04/11/2018 00:30:00"),
                                     QStringLiteral("dd/MM/yyyy HH:mm:ss")),
              format::wallClock(QDate(2018, 11, 4), QTime(0, 30)));
    EXPECT_EQ(format::parseWallClock(QStringLiteral("05/06/2023 10:11"),
                                     QStringLiteral("dd/MM/yyyy HH:mm")),
              QDateTime(QDate(2023, 6, 5), QTime(10, 11)));
    EXPECT_FALSE(format::parseWallClock(QStringLiteral("31/02/2018"), QStringLiteral("dd/MM/yyyy"))
                     .isValid());
    // Text left over after the format makes the whole input invalid; it is not ignored.
    EXPECT_FALSE(
        format::parseWallClock(QStringLiteral("04/11/2018 x"), QStringLiteral("dd/MM/yyyy"))
            .isValid());
}

TEST_F(WallClockTest, ADateIsItsMidnight) {
    // QVariant's own conversion gives the first moment of the day: 01:00.
    EXPECT_EQ(format::toWallClock(QDate(2018, 11, 4)).time(), QTime(0, 0));
    EXPECT_EQ(format::toWallClock(QDate(2018, 11, 4)).date(), QDate(2018, 11, 4));
    const QDateTime t = format::wallClock(QDate(2018, 11, 4), QTime(0, 15));
    // A value that already holds a date-time keeps its time, here one in the skipped hour.
    EXPECT_EQ(format::toWallClock(t), t);
    EXPECT_FALSE(format::toWallClock(QVariant()).isValid());
}

TEST_F(WallClockTest, TheDayIsShown) {
    EXPECT_EQ(format::dateToStr(QDate(2018, 11, 4)), QStringLiteral("04/11/2018"));
    EXPECT_EQ(format::dateTimeToStr(format::wallClock(QDate(2018, 11, 4), QTime(0, 30))),
              QStringLiteral("04/11/2018 00:30:00"));
}

}  // namespace
