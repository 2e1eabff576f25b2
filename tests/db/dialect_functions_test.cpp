// Oracle functions on the embedded backend: each row is an expression and
// the value Oracle gives for it.

#include "tests/db/dialect_fixture.h"

#include "platform/db/sqlite/Functions.h"

#include <sqlite3.h>

namespace dialecttest {
namespace {

// A row goes from this table through the backend as a one-column SELECT, and the single value that
// comes back is compared by type first and by value after. Rows stay independent, because each
// runs as a test of its own on a new database.
struct FunctionCase {
    const char* sql;    // an expression read FROM DUAL
    // The type counts as much as the value: n() holds a double, s() a QString and day() a
    // QDateTime, so a row written with a bare int would fail the type check.
    QVariant expected;  // invalid: SQL null
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const FunctionCase& c, std::ostream* os) {
    *os << c.sql;
}

// A number mask sets the width: '990.00' gives one sign place and six characters, so 3.14159 comes
// back as three blanks and 3.14. A number too wide for its mask fills it with #, four of them for
// '000'. ROUND(1.005,2) expects 1.01 because a NUMBER is decimal; the nearest binary double lies
// just under 1.005 and would round to 1. ADD_MONTHS carries a month's last day to the next one's
// last day, hence 29/02 to 31/03.
const FunctionCase functionCases[] = {
    // TO_CHAR of numbers: a blank holds the place of the sign.
    {"TO_CHAR(7,'000')", s(" 007")},
    {"TO_CHAR(-7,'000')", s("-007")},
    {"TO_CHAR(5,'09')", s(" 05")},
    {"TO_CHAR(12,'09')", s(" 12")},
    {"TO_CHAR(1234,'000')", s("####")},
    {"TO_CHAR(3.14159,'990.00')", s("   3.14")},
    {"TO_CHAR(-0.5,'990.00')", s("  -0.50")},
    {"TO_CHAR(2.675,'0.00')", s(" 2.68")},
    {"TO_CHAR(1234567.891,'9,999,990.00')", s(" 1,234,567.89")},
    {"TO_CHAR(5,'9,999')", s("     5")},
    {"TO_CHAR(7,'FM000')", s("007")},
    {"TO_CHAR(1.5,'FM990.99')", s("1.5")},
    {"TO_CHAR(0,'999')", s("   0")},
    {"TO_CHAR(12)", s("12")},
    {"TO_CHAR(0.5)", s(".5")},
    {"TO_CHAR(NULL,'000')", null},
    // TO_CHAR and TO_DATE of dates.
    {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'YYYY')", s("2024")},
    {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'DD/MM')", s("05/03")},
    {"TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'DD/MM/YYYY')", s("05/03/2024")},
    {"TO_CHAR(TO_DATE('2024-03-05 14:07:09','YYYY-MM-DD HH24:MI:SS'),'HH24:MI:SS')", s("14:07:09")},
    {"TO_CHAR(TO_DATE('20240305','YYYYMMDD'),'MM')", s("03")},
    {"TO_DATE('05/03/2024','DD-MM-YYYY')", day(2024, 3, 5)},
    {"TO_DATE('2024-03-05','YYYY-MM-DD')", day(2024, 3, 5)},
    {"TO_DATE('5/3/2024','DD/MM/YYYY')", day(2024, 3, 5)},
    {"TO_DATE(NULL,'DD/MM/YYYY')", null},
    {"TRUNC(TO_DATE('2024-03-05 14:07:09','YYYY-MM-DD HH24:MI:SS'))", day(2024, 3, 5)},
    {"TRUNC(TO_DATE('2024-03-05','YYYY-MM-DD'),'MM')", day(2024, 3, 1)},
    {"ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'),1)", day(2024, 2, 29)},
    {"ADD_MONTHS(TO_DATE('29/02/2024','DD/MM/YYYY'),1)", day(2024, 3, 31)},
    {"LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY'))", day(2023, 2, 28)},
    // Numbers.
    {"TRUNC(7.89)", n(7)},
    {"TRUNC(-7.89,1)", n(-7.8)},
    {"ROUND(2.5)", n(3)},
    {"ROUND(-2.5)", n(-3)},
    {"ROUND(1.005,2)", n(1.01)},
    {"ABS(-4)", n(4)},
    {"MOD(11,4)", n(3)},
    {"MOD(5,0)", n(5)},
    {"7/2", n(3.5)},
    {"(SELECT COUNT(*) FROM DUAL)/2", n(0.5)},
    {"GREATEST(3,9,4)", n(9)},
    {"LEAST('b','a','c')", s("a")},
    {"GREATEST(1,NULL)", null},
    // NVL, DECODE.
    {"NVL(NULL,'x')", s("x")},
    {"NVL('a','x')", s("a")},
    {"NVL('','x')", s("x")},
    {"DECODE(NULL,NULL,'eq','ne')", s("eq")},
    {"DECODE(2,1,'um',2,'dois')", s("dois")},
    {"DECODE(3,1,'um',2,'dois')", null},
    {"DECODE(3,1,'um','outro')", s("outro")},
    {"DECODE('0','0','todos','P')", s("todos")},
    // Text; '' is null and no function gives ''.
    {"RPAD('ab',5,'.')", s("ab...")},
    {"RPAD('abcdef',3)", s("abc")},
    {"LPAD('7',3,'0')", s("007")},
    {"RPAD('ab',0)", null},
    {"SUBSTR('abcdef',0,2)", s("ab")},
    {"SUBSTR('abcdef',-2)", s("ef")},
    {"SUBSTR('abcdef',3,2)", s("cd")},
    {"SUBSTR('abc',5)", null},
    {"UPPER('ação')", s("AÇÃO")},
    {"LOWER('ÉA')", s("éa")},
    {"TRIM('  a  ')", s("a")},
    {"TRIM('   ')", null},
    {"LTRIM('xxa','x')", s("a")},
    {"RTRIM('a  ')", s("a")},
    {"LENGTH('abc')", n(3)},
    {"LENGTH('')", null},
    {"REPLACE('a-b-c','-')", s("abc")},
    {"INSTR('abcabc','c',1,2)", n(6)},
    {"''", null},
    {"'a'||NULL||'b'", s("ab")},
    {"NULL||NULL", null},
    {"'n'||12||'/'||0.5", s("n12/.5")},
    {"TO_CHAR(7,'000')||'/'||TO_CHAR(TO_DATE('01/01/2023','DD/MM/YYYY'),'YYYY')", s(" 007/2023")},
    {"'('||TO_CHAR(3,'09')||') '||'Empresa'", s("( 03) Empresa")},
    {"CASE WHEN 1=1 THEN 'a' END||'b'", s("ab")},
    {"(1+2)||'x'", s("3x")},
};

class OracleFunctionTest : public DialectFixture,
                           public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(OracleFunctionTest, GivesOraclesValue) {
    const FunctionCase& c = GetParam();
    // The text is decoded as UTF-8 because some rows hold accented letters, such as UPPER('ação').
    const Result r = run(QStringLiteral("SELECT %1 V FROM DUAL").arg(QString::fromUtf8(c.sql)));
    // This must stop the test on failure, since the next line indexes the first row.
    ASSERT_EQ(r.rows.size(), 1u);
    expectOracleValue(r.rows[0][0], c.expected);
}

// Case names must be unique within the suite. 7/2 becomes 7_over_2, but two rows that differ only
// in blanks or commas get the same name and cannot stand together.
INSTANTIATE_TEST_SUITE_P(Table, OracleFunctionTest, ::testing::ValuesIn(functionCases),
                         NamedBySql());

// Errors keep Oracle's words.
struct FunctionErrorCase {
    const char* sql;  // an expression read FROM DUAL
    // Only the start of the message, compared as a prefix.
    const char* error;
};

void PrintTo(const FunctionErrorCase& c, std::ostream* os) {
    *os << c.sql;
}

// Each date row is wrong in one way: day 31 does not exist in February, month 13 follows a valid
// day 13, letters stand where the day belongs, and " 10" is left over once the mask is used up.
const FunctionErrorCase functionErrorCases[] = {
    {"TO_DATE('31/02/2024','DD/MM/YYYY')", "ORA-01847"},
    {"TO_DATE('13/13/2024','DD/MM/YYYY')", "ORA-01843"},
    {"TO_DATE('ab/01/2024','DD/MM/YYYY')", "ORA-01858"},
    {"TO_DATE('01/01/2024 10','DD/MM/YYYY')", "ORA-01830"},
    {"TO_NUMBER('x1')", "ORA-01722"},
    {"TO_CHAR(1,'0X0')", "ORA-01481"},
    {"TO_CHAR(SYSDATE,'IW')", "ORA-01821"},
};

class OracleFunctionErrorTest : public DialectFixture,
                                public ::testing::WithParamInterface<FunctionErrorCase> {};

TEST_P(OracleFunctionErrorTest, FailsWithOraclesWords) {
    // An expression that runs without error gives an empty text here, which fails the prefix check
    // below.
    const QString error =
        errorOf(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(GetParam().sql)));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, OracleFunctionErrorTest, ::testing::ValuesIn(functionErrorCases),
                         NamedBySql());

// Stored date texts read back as local date-times, the same values a fresh
// QDateTime of that day and time is, however often and in whatever order
// they are read.
TEST(StoredDates, ReadBackAsLocalDateTimes) {
    struct Case {
        const char* text;
        QDate date;  // invalid: the text is no stored date
        QTime time;
        // Days since 1899-12-30, with the time as a fraction that is added even before that day:
        // 1899-12-29 18:00 is -1 + 0.75 = -0.25.
        double days;
    };
    const Case cases[] = {
        {"2024-03-05 10:20:30", {2024, 3, 5}, {10, 20, 30}, 45356 + 37230.0 / 86400},
        {"2024-03-05 00:00:00", {2024, 3, 5}, {0, 0}, 45356},
        {"1899-12-30 12:00:00", {1899, 12, 30}, {12, 0}, 0.5},
        {"1899-12-29 18:00:00", {1899, 12, 29}, {18, 0}, -1 + 0.75},
        {"2024-02-29 23:59:59", {2024, 2, 29}, {23, 59, 59}, 45351 + 86399.0 / 86400},
        {"2023-02-29 00:00:00", {}, {}, 0},
        {"2024-13-01 00:00:00", {}, {}, 0},
        {"2024-03-05 24:00:00", {}, {}, 0},
        {"2024-03-05", {}, {}, 0},
        {"2024-03-05T10:20:30", {}, {}, 0},
        {"2024-03-05 10:20:3x", {}, {}, 0},
    };
    const QDateTime now = QDateTime::currentDateTime();
    // The second pass reads the same texts again, so a value remembered from the first is held to
    // the same checks.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const QDateTime t = db::fromStorageText(QString::fromLatin1(c.text));
            if (!c.date.isValid()) {
                EXPECT_FALSE(t.isValid());
                continue;
            }
            const QDateTime fresh(c.date, c.time);
            EXPECT_EQ(t, fresh);
            // Equality of QDateTime compares instants only, so the local time spec needs its own
            // check.
            EXPECT_EQ(t.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(t.toMSecsSinceEpoch(), fresh.toMSecsSinceEpoch());
            // The tolerance is under a tenth of a millisecond, while one second is about 1.2e-5 of
            // a day.
            EXPECT_NEAR(db::toDays(t), c.days, 1e-9);
            // The way back must be exact although a fraction such as 37230/86400 has no exact
            // double.
            EXPECT_EQ(db::fromDays(db::toDays(t)), t);
            EXPECT_LT(t, now);
            EXPECT_EQ(db::toStorageText(t), QString::fromLatin1(c.text));
        }
    }
    // Many distinct values, some sharing a place in any cache, stay apart.
    const QDateTime start(QDate(2020, 1, 1), QTime(6, 30));
    // 572 values, the last 3997 days on. Its 51961 added seconds end at 20:56:01, so the time
    // never runs into the next day.
    for (int i = 0; i < 4000; i += 7) {
        const QDateTime expected = start.addDays(i).addSecs(i * 13);
        const QDateTime back = db::fromStorageText(db::toStorageText(expected));
        ASSERT_EQ(back, expected) << i;
        ASSERT_EQ(back.date(), expected.date()) << i;
        ASSERT_EQ(back.time(), expected.time()) << i;
    }
}

// The embedded writer calls each of the dialect's Oracle functions by its
// KORVA_ name: each has a body registered under that name, or a statement
// calling it would fail only when it runs.
TEST(EmbeddedFunctionNames, EachDialectFunctionIsRegisteredUnderItsKorvaName) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    // SQLite keeps functions per connection, so they are registered on the handle that is queried.
    db::sqlite::registerOracleFunctions(handle);
    sqlite3_stmt* registered = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "SELECT COUNT(*) FROM pragma_function_list "
                                 "WHERE name = ?1 COLLATE NOCASE",
                                 -1, &registered, nullptr),
              SQLITE_OK);
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(db::dialect::dialectFunctionNames().empty());
    for (QLatin1String name : db::dialect::dialectFunctionNames()) {
        const QByteArray korvaName = db::dialect::dialectFunctionName(QString(name)).toLatin1();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the binding outlives korvaName, which
        // ends with each turn of the loop.
        sqlite3_bind_text(registered, 1, korvaName.constData(), -1, SQLITE_TRANSIENT);
        // COUNT(*) gives a row even when nothing matches, so a missing name shows as 0 in the next
        // check.
        ASSERT_EQ(sqlite3_step(registered), SQLITE_ROW);
        EXPECT_GT(sqlite3_column_int(registered, 0), 0) << korvaName.constData();
        // A stepped statement refuses a new binding until it is reset.
        sqlite3_reset(registered);
    }
    // Finalized first, because sqlite3_close refuses a connection that still has a statement.
    sqlite3_finalize(registered);
    sqlite3_close(handle);
}

}  // namespace
}  // namespace dialecttest
