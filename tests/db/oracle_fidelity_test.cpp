// Statements with the answers Oracle gives for them, class by class: dates,
// ordering and matching, numbers, operators and rows. Each answer is the
// server's documented behaviour; the embedded backend must give it or refuse
// the statement, never answer something else.

#include "platform/db/Catalog.h"
#include "tests/db/dialect_fixture.h"

namespace dialecttest {
namespace {

// Several rows of one column, joined with ","; "-" for a null.
QVariant rows(const char* joined) {
    return QStringLiteral("rows:") + QString::fromUtf8(joined);
}
struct Case {
    const char* sql;  // a statement, or an expression read FROM DUAL
    QVariant expected;
    const char* error = nullptr;  // Oracle's error code, when it refuses
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.sql;
}

// A small table with nulls, mixed case, amounts and dates.
void makeTable(db::Connection& conn) {
    // The column types matter to the write tests: VALOR keeps two decimals and at most eight whole
    // digits, QTD three whole digits, and NOME ten characters.
    conn.execute(
        QStringLiteral("CREATE TABLE KORVA_PEC.T_FIEL (ID NUMBER NOT NULL PRIMARY KEY, "
                       "NOME VARCHAR2(10), VALOR NUMBER(10,2), QTD NUMBER(3), DIA DATE)"));
    // The expected answers depend on these exact rows. Row 3 has nulls in NOME, VALOR and DIA, and
    // row 2 in QTD, to test where nulls sort and how aggregates skip them. Row 2 alone has a time
    // of day, so DIA > '15/12/2026' finds it and TRUNC has something to cut. The mixed case in
    // NOME tells byte order (ABD, Abe, abc) from an order that ignores case. The amounts add up to
    // exactly 1 in decimal.
    const char* inserts[] = {
        "INSERT INTO KORVA_PEC.T_FIEL VALUES (1, 'abc', 0.1, 1, TO_DATE('15/12/2026', "
        "'DD/MM/YYYY'))",
        "INSERT INTO KORVA_PEC.T_FIEL VALUES (2, 'ABD', 0.2, NULL, TO_DATE('16/12/2026 "
        "06:00', 'DD/MM/YYYY HH24:MI'))",
        "INSERT INTO KORVA_PEC.T_FIEL VALUES (3, NULL, NULL, 3, NULL)",
        "INSERT INTO KORVA_PEC.T_FIEL VALUES (4, 'Abe', 0.7, 2, TO_DATE('14/12/2026', "
        "'DD/MM/YYYY'))",
    };
    for (const char* sql : inserts) conn.execute(QString::fromUtf8(sql));
}

// Tests that write get a database of their own.
class FidelityFixture : public DialectFixture {
protected:
    void SetUp() override {
        DialectFixture::SetUp();
        // Comes after the base SetUp because makeTable works on conn.
        makeTable(*conn);
    }
};

// The tables of read-only cases share one database, made once.
class FidelityTable : public DialectFixture, public ::testing::WithParamInterface<Case> {
protected:
    // On the backend of the run: a folder, or a database of the test cluster.
    static const QString& sharedPath() {
        // A static local: made on the first call and kept until the process ends, so the path
        // stays good for all the tests that share it.
        static testsupport::ScratchDatabase shared;
        // The lambda runs once, as the initialiser of a static, so the table is created for the
        // first test and later tests only receive the path.
        static const QString path = [] {
            db::createDatabase(shared.path());
            makeTable(*db::openConnection(shared.path()));
            return shared.path();
        }();
        return path;
    }
    // Replaces the base SetUp instead of calling it: each test opens its own connection to the
    // shared database. A case that changed the data would alter the answers of the cases after it,
    // so the tables hold only reads.
    void SetUp() override { conn = db::openConnection(sharedPath()); }

    void check(const Case& c) {
        QString sql = QString::fromUtf8(c.sql);
        if (!sql.startsWith(QLatin1String("SELECT")) && !sql.startsWith(QLatin1String("WITH")))
            sql = QStringLiteral("SELECT %1 FROM DUAL").arg(sql);
        if (c.error) {
            const QString error = errorOf(sql);
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
            return;
        }
        Result r;
        try {
            r = run(sql);
        } catch (const db::Error& e) {
            FAIL() << e.text().toStdString();
        }
        const QString expectedText = c.expected.toString();
        if (c.expected.metaType().id() == QMetaType::QString &&
            expectedText.startsWith(QLatin1String("rows:"))) {
            QStringList got;
            for (const QVariantList& row : r.rows)
                got << (db::isNull(row[0]) ? QStringLiteral("-") : row[0].toString());
            EXPECT_EQ(got.join(u',').toStdString(), expectedText.mid(5).toStdString());
            return;
        }
        ASSERT_EQ(r.rows.size(), 1u);
        expectOracleValue(r.rows[0][0], c.expected);
    }
};

// ---- dates ----

const Case dateCases[] = {
    {"TO_DATE('15/12/2026','DD/MM/YYYY') + 1", day(2026, 12, 16)},
    {"TO_DATE('15/12/2026','DD/MM/YYYY') + 0.125", day(2026, 12, 15, 3)},
    {"TO_DATE('15/12/2026','DD/MM/YYYY') - 1/24", day(2026, 12, 14, 23)},
    {"1 + TO_DATE('15/12/2026','DD/MM/YYYY')", day(2026, 12, 16)},
    {"TO_DATE('15/12/2026','DD/MM/YYYY') + 1/3", day(2026, 12, 15, 8)},
    {"DATE '2026-12-15' - 0.5", day(2026, 12, 14, 12)},
    // A DATE literal is a day of the calendar written exactly YYYY-MM-DD.
    {"DATE '0999-12-31'", day(999, 12, 31)},
    {"DATE '2024-02-29'", day(2024, 2, 29)},
    {"DATE '2026-02-29'", {}, "ORA-01861"},
    {"DATE '2026-2-03'", {}, "ORA-01861"},
    {"DATE '2026/02/03'", {}, "ORA-01861"},
    {"DATE '2026-02-03 '", {}, "ORA-01861"},
    {"DATE '0000-01-01'", {}, "ORA-01861"},
    {"TO_DATE('15/12/2026 06:00','DD/MM/YYYY HH24:MI') - TO_DATE('14/12/2026','DD/MM/YYYY')",
     n(1.25)},
    {"DATE '2024-03-01' - DATE '2024-02-01'", n(29)},
    {"DATE '2026-12-14' - DATE '2026-12-15'", n(-1)},
    {"DATE '2026-12-15' + DATE '2026-12-15'", {}, "ORA-00975"},
    {"2 * DATE '2026-12-15'", {}, "ORA-00932"},
    {"1 - DATE '2026-12-15'", {}, "ORA-00932"},
    {"TRUNC(TO_DATE('15/12/2026 18:30','DD/MM/YYYY HH24:MI'))", day(2026, 12, 15)},
    {"ROUND(TO_DATE('15/12/2026 12:00','DD/MM/YYYY HH24:MI'))", day(2026, 12, 16)},
    {"ROUND(TO_DATE('15/12/2026 11:59','DD/MM/YYYY HH24:MI'))", day(2026, 12, 15)},
    {"TRUNC(DATE '2026-12-15','MM')", day(2026, 12, 1)},
    {"TRUNC(DATE '2026-12-15','YYYY')", day(2026, 1, 1)},
    {"TRUNC(DATE '2026-12-15','Q')", day(2026, 10, 1)},
    {"TRUNC(DATE '2026-12-15','D')", day(2026, 12, 13)},
    {"TRUNC(DATE '2026-12-15','IW')", day(2026, 12, 14)},
    {"TRUNC(TO_DATE('15/12/2026 18:30','DD/MM/YYYY HH24:MI'),'HH24')", day(2026, 12, 15, 18)},
    {"ROUND(DATE '2026-12-15','MM')", day(2026, 12, 1)},
    {"ROUND(DATE '2026-12-16','MM')", day(2027, 1, 1)},
    {"ROUND(DATE '2026-07-01','YYYY')", day(2027, 1, 1)},
    {"ROUND(DATE '2026-06-30','YYYY')", day(2026, 1, 1)},
    {"TRUNC(DATE '2026-12-15','XX')", {}, "ORA-01899"},
    {"TO_CHAR(TO_DATE('15/12/49','DD/MM/RR'),'YYYY')", s("2049")},
    {"TO_CHAR(TO_DATE('15/12/50','DD/MM/RR'),'YYYY')", s("1950")},
    {"TO_CHAR(TO_DATE('15/12/75','DD/MM/RRRR'),'YYYY')", s("1975")},
    {"TO_CHAR(TO_DATE('15/12/1875','DD/MM/RRRR'),'YYYY')", s("1875")},
    {"TO_CHAR(TO_DATE('15/12/75','DD/MM/YY'),'YYYY')", s("2075")},
    {"TO_CHAR(DATE '2026-12-15','DDD')", s("349")},
    {"TO_DATE('349/2026','DDD/YYYY')", day(2026, 12, 15)},
    {"TO_CHAR(DATE '2026-12-15','YEAR')", {}, "ORA-01821"},
    {"TO_CHAR(DATE '2026-12-15','IW')", {}, "ORA-01821"},
    {"TO_DATE('2026','IYYY')", {}, "ORA-01821"},
    {"TO_CHAR(DATE '2026-12-15','DD \"de\" Month YYYY')", s("15 de Dezembro  2026")},
    {"TO_CHAR(DATE '2026-12-15','Dy, DD MON')", s("Ter, 15 DEZ")},
    {"'Data: ' || DATE '2026-12-15'", s("Data: 15/12/2026")},
    {"EXTRACT(YEAR FROM DATE '2026-12-15')", n(2026)},
    {"EXTRACT(MONTH FROM DATE '2026-12-15') + 1", n(13)},
    {"EXTRACT(HOUR FROM DATE '2026-12-15')", {}, "ORA-30076"},
    {"MONTHS_BETWEEN(DATE '2026-03-31', DATE '2026-02-28')", n(1)},
    {"TO_CHAR(MONTHS_BETWEEN(DATE '2026-03-15', DATE '2026-02-01'), 'FM0.0000')", s("1.4516")},
    {"INITCAP('joão DA silva')", s("João Da Silva")},
    {"TRANSLATE('a-b.c', '-.', '/')", s("a/bc")},
    {"CHR(65) || ASCII('B')", s("A66")},
    {"TO_CHAR(DATE '2026-12-15')", s("15/12/2026")},
    // A date against a text in the session's format.
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE DIA = '15/12/2026'", n(1)},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA > '15/12/2026' ORDER BY ID", rows("2")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE '15/12/2026' >= DIA ORDER BY ID", rows("1,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA = '16/12/2026 06:00:00'", rows("2")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA BETWEEN '14/12/2026' AND '15/12/2026' "
     "ORDER BY ID",
     rows("1,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE TRUNC(DIA) = '16/12/2026'", rows("2")},
    // SYSDATE is a DATE but no column: TRUNC of it is today at midnight.
    {"TO_CHAR(TRUNC(SYSDATE), 'HH24:MI:SS')", s("00:00:00")},
    {"SELECT COUNT(*) FROM DUAL WHERE TRUNC(SYSDATE) = TRUNC(SYSDATE + 0)", rows("1")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE TRUNC(DIA) = 'ontem'", {}, "ORA-01861"},
    // TRUNC of a DATE column, through an alias, the table's name or a
    // correlated subquery; a name a subquery gives to something else is
    // truncated as what it holds.
    {"SELECT F.ID FROM KORVA_PEC.T_FIEL F WHERE TRUNC(F.DIA) = DATE '2026-12-16'", rows("2")},
    {"SELECT TO_CHAR(TRUNC(T_FIEL.DIA), 'DD/MM/YYYY HH24:MI') FROM KORVA_PEC.T_FIEL "
     "WHERE ID = 2",
     rows("16/12/2026 00:00")},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL F WHERE EXISTS (SELECT 1 FROM DUAL WHERE "
     "TRUNC(F.DIA) = DATE '2026-12-15')",
     n(1)},
    {"SELECT TRUNC(DIA) FROM (SELECT 5.7 DIA FROM DUAL)", rows("5")},
    {"SELECT TRUNC(X.DIA) FROM (SELECT -5.7 AS DIA FROM DUAL) X", rows("-5")},
    {"SELECT TRUNC(DIA) FROM (SELECT ID DIA FROM KORVA_PEC.T_FIEL WHERE ID = 2)", rows("2")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE NOME = '15/12/2026'", rows("")},
    // TO_DATE of a column, not of a literal.
    {"SELECT TO_CHAR(TO_DATE(T, 'DD/MM/RR'), 'YYYY') FROM (SELECT '15/12/49' T FROM DUAL)",
     rows("2049")},
    {"SELECT TO_CHAR(TO_DATE(T, 'DD/MM/YY'), 'YYYY') FROM (SELECT '15/12/75' T FROM DUAL)",
     rows("2075")},
    {"SELECT TO_DATE(T, 'DD/MM/YYYY HH24:MI') FROM (SELECT '16/12/2026 06:00' T FROM DUAL)",
     rows("2026-12-16T06:00:00.000")},
    // A date turned into text takes the session's format, DD/MM/YYYY: its
    // time of day does not show (a day printed or grouped as text stays one).
    {"TO_CHAR(TO_DATE('14/12/2026 10:30','DD/MM/YYYY HH24:MI'))", s("14/12/2026")},
    {"'dia ' || TO_DATE('14/12/2026 10:30','DD/MM/YYYY HH24:MI')", s("dia 14/12/2026")},
    {"SELECT COUNT(*) FROM (SELECT TO_DATE('14/12/2026 10:30','DD/MM/YYYY HH24:MI') D FROM DUAL) "
     "WHERE D LIKE '%/2026'",
     rows("1")},
    // A date past 31/12/9999 is refused, however it is made; one before
    // year 1 (a BC date to Oracle) has no form here.
    {"DATE '9999-12-31' + 1", {}, "ORA-01841"},
    {"DATE '9999-12-31' + 0.5", day(9999, 12, 31, 12)},
    {"1 + DATE '9999-12-31'", {}, "ORA-01841"},
    {"ADD_MONTHS(DATE '9999-12-15', 1)", {}, "ORA-01841"},
    {"ROUND(DATE '9999-12-15', 'YYYY')", {}, "ORA-01841"},
    {"TO_DATE('01/01/0000', 'DD/MM/YYYY')", {}, "ORA-01841"},
    {"DATE '0001-01-01' - 1", {}, "Datas antes do ano 1"},
    // FX: the text in the model's exact form; FM lets leading zeros go.
    {"TO_DATE('5/1/2026', 'FXDD/MM/YYYY')", {}, "ORA-01862"},
    {"TO_DATE('05/01/2026', 'FXDD/MM/YYYY')", day(2026, 1, 5)},
    {"TO_DATE('5/1/2026', 'FXFMDD/MM/YYYY')", day(2026, 1, 5)},
    {"TO_DATE('05-01-2026', 'FXDD/MM/YYYY')", {}, "ORA-01861"},
    {"TO_DATE('05-01-2026', 'DD/MM/YYYY')", day(2026, 1, 5)},
    {"TO_DATE(' 5/1/2026', 'DD/MM/YYYY')", day(2026, 1, 5)},
    {"TO_DATE(' 06/01/2026', 'FXDD/MM/YYYY')", {}, "ORA-01858"},
    {"TO_DATE('05/01', 'FXDD/MM/YYYY')", {}, "ORA-01861"},
    {"TO_DATE('05 de 01/2026', 'FXDD \"de\" MM/YYYY')", day(2026, 1, 5)},
    {"TO_DATE('05 da 01/2026', 'FXDD \"de\" MM/YYYY')", {}, "ORA-01861"},
    // An IN list compares as "=" does: a text beside a DATE is read as a date.
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA IN ('15/12/2026', '14/12/2026') ORDER BY ID",
     rows("1,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA NOT IN ('15/12/2026') ORDER BY ID", rows("2,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE DIA IN ('ontem')", {}, "ORA-01861"},
};

// TRIM's set is one character: the server says Oracle's ORA-30001 for more;
// the embedded backend refuses TRIM ... FROM altogether.
TEST_F(FidelityFixture, TrimRefusesASetOfMoreThanOneCharacter) {
    const QString error = errorOf(QStringLiteral("SELECT TRIM('ab' FROM 'abcba') FROM DUAL"));
    // Holds on both backends, though for different reasons; only the server's code is checked
    // further.
    EXPECT_FALSE(error.isEmpty());
    // The accepted forms are run on the server alone. TRIM with BOTH 'a' takes the outer letters
    // of abcba and leaves bcb.
    if (testsupport::ScratchDatabase::onServer()) {
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-30001"))) << error.toStdString();
        EXPECT_EQ(
            conn->scalar(QStringLiteral("SELECT TRIM(BOTH 'a' FROM 'abcba') FROM DUAL")).toString(),
            QStringLiteral("bcb"));
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT TRIM('  x ') FROM DUAL")).toString(),
                  QStringLiteral("x"));
    }
}

// ROWID is a row's address that stays the row's: the embedded file's rowid,
// which reads the row back; the server has none (its ctid moves with every
// update), so there it is refused in words, never answered with another value.
TEST_F(FidelityFixture, RowidReadsTheRowBackOrIsRefused) {
    const QString sql =
        QStringLiteral("SELECT F.ROWID, ROWID FROM KORVA_PEC.T_FIEL F WHERE ID = 4");
    if (testsupport::ScratchDatabase::onServer()) {
        EXPECT_EQ(errorOf(sql),
                  QStringLiteral(
                      "ROWID não existe num banco do servidor; use a chave primária da tabela."));
        return;
    }
    const Result r = run(sql);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], r.rows[0][1]);
    EXPECT_EQ(run(QStringLiteral("SELECT ID FROM KORVA_PEC.T_FIEL WHERE ROWID = :R"),
                  {{QStringLiteral("R"), r.rows[0][0]}})
                  .rows,
              (std::vector<QVariantList>{{4.0}}));
}

// Fractions added to a date are parts of a day: 0.125 is 3 hours, and 1/3 must come out as 08:00
// sharp. From midnight on the 14th to 06:00 on the 15th is 1.25 days. MONTHS_BETWEEN counts one
// whole month between two month ends, and otherwise uses days over 31: 15 March to 1 February is 1
// + 14/31, or 1.4516. Month pads the name to nine letters, which is why two blanks follow
// Dezembro.
class DateFidelityTest : public FidelityTable {};
// The RR cases depend on the clock: in the years 2000 to 2049 the two digits 49 mean 2049 and 50
// means 1950, while YY stays in the current century and makes 75 into 2075.
TEST_P(DateFidelityTest, AnswersAsOracle) {
    check(GetParam());
}
// 15 December 2026 is a Tuesday, so truncating by D goes back to Sunday the 13th and by IW to
// Monday the 14th. ROUND by month goes down on the 15th and up on the 16th, here into the next
// year.
INSTANTIATE_TEST_SUITE_P(Table, DateFidelityTest, ::testing::ValuesIn(dateCases), NamedBySql());

// ---- ordering and matching ----

const Case orderCases[] = {
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY VALOR", rows("1,2,4,3")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY VALOR DESC", rows("3,4,2,1")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY VALOR ASC NULLS FIRST", rows("3,1,2,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY VALOR DESC NULLS LAST", rows("4,2,1,3")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY NOME", rows("2,4,1,3")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY QTD DESC, ID", rows("2,3,4,1")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY 1 DESC", rows("4,3,2,1")},
    {"SELECT * FROM (SELECT ID, VALOR FROM KORVA_PEC.T_FIEL) /* Clausula ORDER BY */ "
     "ORDER BY VALOR",
     rows("1,2,4,3")},
    {"SELECT QTD FROM KORVA_PEC.T_FIEL GROUP BY QTD ORDER BY QTD", rows("1,2,3,-")},
    {"SELECT NOME FROM KORVA_PEC.T_FIEL UNION SELECT 'zz' FROM DUAL ORDER BY 1 DESC",
     rows("-,zz,abc,Abe,ABD")},
    {"SELECT R FROM (SELECT ID, ROW_NUMBER() OVER (ORDER BY VALOR) R FROM KORVA_PEC.T_FIEL) "
     "WHERE ID = 3",
     rows("4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY VALOR DESC FETCH FIRST 2 ROWS ONLY", rows("3,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY ID OFFSET 1 ROW FETCH NEXT 2 ROWS ONLY",
     rows("2,3")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL ORDER BY ID OFFSET 3 ROWS", rows("4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID < 3 ORDER BY ID FOR UPDATE OF VALOR NOWAIT",
     rows("1,2")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL FETCH FIRST 50 PERCENT ROWS ONLY",
     {},
     "Construção SQL não suportada: FETCH"},
    // LIKE tells case apart, with and without a bind; ESCAPE works.
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME LIKE 'a%'", n(1)},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME LIKE 'A%'", n(2)},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME LIKE '%b_'", n(2)},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME NOT LIKE 'A%'", n(1)},
    {"SELECT COUNT(*) FROM DUAL WHERE '10%' LIKE '10\\%' ESCAPE '\\'", n(1)},
    {"SELECT COUNT(*) FROM DUAL WHERE '100' LIKE '10\\%' ESCAPE '\\'", n(0)},
    {"SELECT COUNT(*) FROM DUAL WHERE 'a_c' LIKE 'a\\_c' ESCAPE '\\'", n(1)},
    {"SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'a\\_c' ESCAPE '\\'", n(0)},
    {"SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'a\\bc' ESCAPE '\\'", {}, "ORA-01424"},
    {"SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'a%' ESCAPE 'xy'", {}, "ORA-01425"},
    {"SELECT COUNT(*) FROM DUAL WHERE 123 LIKE '12%'", n(1)},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE VALOR LIKE '.1'", rows("1")},
    {"SELECT COUNT(*) FROM DUAL WHERE NULL LIKE '%'", n(0)},
};

// Nulls sort as the largest value: last in ascending order and first in descending order, unless
// NULLS FIRST or NULLS LAST says otherwise. So VALOR DESC gives 3,4,2,1, and fetching the first
// two of it gives 3,4 with the null row included.
class OrderFidelityTest : public FidelityTable {};
// A null matches neither LIKE nor NOT LIKE: of the four names, two match 'A%', one does not, and
// the null one is in neither count. A number is matched by its text, which has no zero before the
// point, so 0.1 is found by '.1'.
TEST_P(OrderFidelityTest, AnswersAsOracle) {
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Table, OrderFidelityTest, ::testing::ValuesIn(orderCases), NamedBySql());

// The pattern takes a different way into the statement than a literal, so it is checked apart. All
// three names start with the same two letters apart from case; a match that ignored case would
// count 3 both times instead of 2 and 1.
TEST_F(FidelityFixture, LikeTellsCaseApartThroughABind) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME LIKE :P"),
                     {{QStringLiteral("P"), QStringLiteral("A%")}})
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE NOME LIKE :P"),
                     {{QStringLiteral("P"), QStringLiteral("ab%")}})
                  .toInt(),
              1);
}

// ---- numbers ----

QString tenTimesPointOne() {
    QStringList parts;
    // UNION ALL keeps all ten equal rows, where a plain UNION would leave one and the sum would be
    // 0.1.
    for (int i = 0; i < 10; ++i) parts << QStringLiteral("SELECT 0.1 V FROM DUAL");
    return parts.join(QLatin1String(" UNION ALL "));
}

const Case numberCases[] = {
    {"0.1 + 0.2", n(0.3)},
    {"CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END", n(1)},
    {"1.1 * 3", n(3.3)},
    {"0.3 / 0.1", n(3)},
    {"1 - 0.9", n(0.1)},
    {"7 / 2", n(3.5)},
    {"LENGTH('abc') / 2", n(1.5)},
    {"(SELECT COUNT(*) FROM KORVA_PEC.T_FIEL) / 8", n(0.5)},
    {"1 / 0", {}, "ORA-01476"},
    {"MOD(1.1, 0.5)", n(0.1)},
    {"MOD(-11, 4)", n(-3)},
    {"ROUND(2.675, 2)", n(2.68)},
    {"ROUND(1.005, 2)", n(1.01)},
    {"TRUNC(0.9999999999)", n(0)},
    {"TRUNC(2.9999999999, 9)", n(2.999999999)},
    {"ROUND(-2.5)", n(-3)},
    {"TRUNC(-7.89, 1)", n(-7.8)},
    {"ROUND(1234.5678, -2)", n(1200)},
    {"CAST(2.5 AS INTEGER)", n(3)},
    {"CAST(-2.5 AS INTEGER)", n(-3)},
    {"CAST(1.236 AS NUMBER(5,2))", n(1.24)},
    {"CAST('12' AS NUMBER)", n(12)},
    {"CAST(12345 AS VARCHAR2(3))", {}, "ORA-25137"},
    {"CAST(12 AS VARCHAR2(3))", s("12")},
    {"CASE WHEN 1 = '1' THEN 1 ELSE 0 END", n(1)},
    {"CASE WHEN '1' = 1 THEN 1 ELSE 0 END", n(1)},
    {"CASE WHEN 2 > '10' THEN 1 ELSE 0 END", n(0)},
    {"CASE WHEN '2' > '10' THEN 1 ELSE 0 END", n(1)},
    {"CASE WHEN 1 = 'a' THEN 1 ELSE 0 END", {}, "ORA-01722"},
    {"'5' + 1", n(6)},
    {"'a' + 1", {}, "ORA-01722"},
    {"DECODE(1, '1', 'um', 'outro')", s("um")},
    {"DECODE('01', 1, 'um', 'outro')", s("um")},
    {"DECODE(1, 1, 10, 'x')", n(10)},
    {"DECODE(2, 1, 10, 'x')", {}, "ORA-01722"},
    {"DECODE(2, 1, 'a', 2)", s("2")},
    {"NVL(1, 'x')", {}, "ORA-01722"},
    {"NVL(NULL, 'x')", s("x")},
    {"NVL('a', 1)", s("a")},
    {"NVL(2, '3')", n(2)},
    {"SELECT SUM(VALOR) FROM KORVA_PEC.T_FIEL", n(1)},
    {"SELECT CASE WHEN SUM(VALOR) = 1 THEN 1 ELSE 0 END FROM KORVA_PEC.T_FIEL", n(1)},
    {"SELECT AVG(VALOR) FROM KORVA_PEC.T_FIEL", n(1.0 / 3.0)},
    {"SELECT SUM(VALOR) FROM KORVA_PEC.T_FIEL WHERE ID > 10", null},
    {"SELECT SUM(NOME) FROM KORVA_PEC.T_FIEL", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE VALOR = 0.1 + 0.6", rows("4")},
    {"SELECT SUM(VALOR) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM "
     "KORVA_PEC.T_FIEL ORDER BY ID",
     rows("0.1,0.3,0.2,0.7")},
    // Cases added later go at the end: the server run leaves some out by position.
    {"POWER(2, 10)", n(1024)},
    {"SQRT(16)", n(4)},
    {"LOG(10, 100)", n(2)},
    {"SQRT(-1)", {}, "ORA-01428"},
    {"LN(0)", {}, "ORA-01428"},
    {"POWER(-8, 0.5)", {}, "ORA-01428"},
    // TO_NUMBER with a model: the text must fit it, never cut to it.
    {"TO_NUMBER('1.234', '9.99')", {}, "ORA-01722"},
    {"TO_NUMBER('12.5', '9.99')", {}, "ORA-01722"},
    {"TO_NUMBER('-1.2', '9.99')", n(-1.2)},
    {"TO_NUMBER('1,234.5', 'FM9G999D99')", n(1234.5)},
    // A text beside a number is read as a number, whichever side the column is.
    {"CASE WHEN 15 BETWEEN '10' AND '20' THEN 1 ELSE 0 END", n(1)},
    {"CASE WHEN 5 BETWEEN 'a' AND 'z' THEN 1 ELSE 0 END", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE QTD + 0 BETWEEN '2' AND '10' ORDER BY ID", rows("3,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE VALOR = 'abc'", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE QTD > 'x'", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE NOME = 1", {}, "ORA-01722"},
    {"SELECT COUNT(*) FROM (SELECT '10' T FROM DUAL UNION ALL SELECT '9' FROM DUAL) WHERE T > 9",
     n(1)},
    // Results of one CASE, NVL or set operator are of one type.
    {"CASE WHEN 1 = 1 THEN 1 ELSE 'a' END", {}, "ORA-00932"},
    {"SELECT CASE WHEN ID > 2 THEN NOME ELSE VALOR END FROM KORVA_PEC.T_FIEL", {}, "ORA-00932"},
    {"SELECT NVL(VALOR, 'x') FROM KORVA_PEC.T_FIEL WHERE ID = 3", {}, "ORA-01722"},
    {"SELECT NVL(VALOR, '3') FROM KORVA_PEC.T_FIEL WHERE ID = 3", n(3)},
    {"SELECT ID FROM KORVA_PEC.T_FIEL UNION SELECT NOME FROM KORVA_PEC.T_FIEL", {}, "ORA-01790"},
    {"SELECT 1 FROM DUAL UNION ALL SELECT 'a' FROM DUAL", {}, "ORA-01790"},
    // An IN list compares as "=" does: a text beside a number is read as one,
    // a text column beside numbers is read as a number.
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE QTD IN ('1', '2') ORDER BY ID", rows("1,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE QTD NOT IN ('1', 2) ORDER BY ID", rows("3")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE QTD IN ('x')", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE NOME IN (1, 2)", {}, "ORA-01722"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID IN (1, 2 + 1) ORDER BY ID", rows("1,3")},
    // NVL2 of a literal, a null, a text column and a number column.
    {"NVL2('x', 1, 2)", n(1)},
    {"NVL2(NULL, 1, 2)", n(2)},
    {"SELECT NVL2(NOME, 'a', 'b') FROM KORVA_PEC.T_FIEL ORDER BY ID", rows("a,a,b,a")},
    {"SELECT NVL2(QTD, QTD, 0) FROM KORVA_PEC.T_FIEL ORDER BY ID", rows("1,0,3,2")},
};

// A text compared with a number is read as a number, so 2 > '10' is false, while two texts compare
// letter by letter and '2' > '10' is true. MOD keeps the sign of its first argument: MOD(-11, 4)
// is -3.
class NumberFidelityTest : public FidelityTable {};
// The first result of DECODE sets the type of the others, but a result is converted only when it
// is chosen: DECODE(1, 1, 10, 'x') gives 10 and DECODE(2, 1, 10, 'x') is refused. NVL(1, 'x') is
// refused even though its second argument is not needed.
TEST_P(NumberFidelityTest, AnswersAsOracle) {
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Table, NumberFidelityTest, ::testing::ValuesIn(numberCases), NamedBySql());

TEST_F(FidelityFixture, TenTimesOneTenthIsOne) {
    const QString sum = QStringLiteral("SELECT SUM(V) FROM (%1)").arg(tenTimesPointOne());
    // Compared exactly on purpose: ten binary additions of 0.1 give 0.9999999999999999.
    EXPECT_EQ(scalar(sum).toDouble(), 1.0);
    // Checks the comparison inside the statement as well. Without an ELSE the CASE gives null when
    // the sum is not 1, so the text can come only from equality.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CASE WHEN SUM(V) = 1 THEN 'igual' END FROM (%1)")
                         .arg(tenTimesPointOne()))
                  .toString(),
              QStringLiteral("igual"));
}

// What a column takes, and how it keeps it.
TEST_F(FidelityFixture, ColumnsRoundAndRefuseAsTheirTypeSays) {
    struct Write {
        const char* sql;
        const char* error;     // nullptr: accepted
        const char* readBack;  // SELECT of the value written, when accepted
        QVariant expected;
    };
    // The writes run in order on one table and build on each other: row 18 is inserted before a
    // later entry updates it. Rounding comes before the size check, so 12345678.994 is kept as
    // 12345678.99, while 99999999.999 rounds up to nine whole digits and is refused. The ten
    // accented letters fit in VARCHAR2(10) although they take more than ten bytes, so the limit
    // counts characters.
    const Write writes[] = {
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, VALOR) VALUES (10, 1.236)", nullptr,
         "SELECT VALOR FROM KORVA_PEC.T_FIEL WHERE ID = 10", n(1.24)},
        {"UPDATE KORVA_PEC.T_FIEL SET VALOR = 0.005 WHERE ID = 1", nullptr,
         "SELECT VALOR FROM KORVA_PEC.T_FIEL WHERE ID = 1", n(0.01)},
        {"UPDATE KORVA_PEC.T_FIEL SET VALOR = VALOR * 3 WHERE ID = 2", nullptr,
         "SELECT VALOR FROM KORVA_PEC.T_FIEL WHERE ID = 2", n(0.6)},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, QTD) VALUES (11, 2.5)", nullptr,
         "SELECT QTD FROM KORVA_PEC.T_FIEL WHERE ID = 11", n(3)},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, VALOR) VALUES (12, 12345678.994)", nullptr,
         "SELECT VALOR FROM KORVA_PEC.T_FIEL WHERE ID = 12", n(12345678.99)},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, VALOR) VALUES (13, 99999999.999)",
         "ORA-01438",
         nullptr,
         {}},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, QTD) VALUES (14, 1000)", "ORA-01438", nullptr, {}},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, VALOR) VALUES (15, 'abc')", "ORA-01722", nullptr, {}},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, NOME) VALUES (16, 'abcdefghijk')",
         "ORA-12899",
         nullptr,
         {}},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, NOME) VALUES (17, 'ÇÃOÉÍÓÚÂÊÔ')", nullptr,
         "SELECT NOME FROM KORVA_PEC.T_FIEL WHERE ID = 17", s("ÇÃOÉÍÓÚÂÊÔ")},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, DIA) VALUES (18, '17/12/2026')", nullptr,
         "SELECT DIA FROM KORVA_PEC.T_FIEL WHERE ID = 18", day(2026, 12, 17)},
        {"UPDATE KORVA_PEC.T_FIEL SET DIA = '18/12/2026 10:30' WHERE ID = 18", nullptr,
         "SELECT DIA FROM KORVA_PEC.T_FIEL WHERE ID = 18", day(2026, 12, 18, 10, 30)},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, DIA) VALUES (19, 'amanhã')", "ORA-01861", nullptr, {}},
        {"INSERT INTO KORVA_PEC.T_FIEL (ID, DIA) VALUES (20, 5)", "ORA-00932", nullptr, {}},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.sql);
        // Taken before each write, so that a refused INSERT can be shown to have added no row.
        const int before = count(QStringLiteral("KORVA_PEC.T_FIEL"));
        // Stays empty when the write is accepted; both branches below rely on that.
        QString error;
        try {
            exec(QString::fromUtf8(w.sql));
        } catch (const db::Error& e) {
            error = e.text();
        }
        // A refused write has no statement to read back, so the loop goes on once the code and the
        // row count are checked.
        if (w.error) {
            EXPECT_TRUE(error.startsWith(QLatin1String(w.error))) << error.toStdString();
            EXPECT_EQ(count(QStringLiteral("KORVA_PEC.T_FIEL")), before);
            continue;
        }
        // Ends the whole test, since later entries may need the row this one should have written.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Reads the stored value, which can differ from the one written: 1.236 comes back as 1.24
        // and 2.5 in QTD as 3.
        const QVariant got = scalar(QString::fromUtf8(w.readBack));
        EXPECT_EQ(got, w.expected) << got.toString().toStdString();
    }
}

// ---- operators and rows ----

const Case operatorCases[] = {
    // DECODE compares as the type of its first search value: a text one
    // turns the number into its text ('1', which is not '01').
    {"DECODE(1, '01', 'a', 'b')", s("b")},
    // GREATEST and LEAST compare in the first argument's type.
    {"GREATEST('10', 9)", s("9")},
    {"LEAST('10', 9)", s("10")},
    // The text functions take a number or a date as Oracle writes it.
    {"LPAD(7, 3, '0')", s("007")},
    {"RPAD(-0.5, 4, 0)", s("-.50")},
    {"SUBSTR(1234, 2, 2)", s("23")},
    {"INSTR(1234, 3)", n(3)},
    {"LENGTH(123.5)", n(5)},
    {"UPPER(DATE '2026-01-02')", s("02/01/2026")},
    {"REPLACE(1.5, '.', ',')", s("1,5")},
    {"CONCAT(1, DATE '2026-01-02')", s("102/01/2026")},
    {"SELECT LPAD(QTD, 3, '0') FROM KORVA_PEC.T_FIEL WHERE ID = 4", rows("002")},
    // Right after a join's ON a function is Oracle's too (a null argument
    // makes GREATEST null), as it is after a CREATE INDEX's name a table.
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL A JOIN KORVA_PEC.T_FIEL B ON GREATEST(A.QTD, B.QTD) = "
     "3",
     rows("5")},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL A JOIN KORVA_PEC.T_FIEL B ON NVL(A.QTD, 0) = "
     "NVL(B.QTD, 0)",
     rows("4")},
    {"GREATEST(1, '2')", n(2)},
    {"DECODE(1, '1', 'a', 'b')", s("a")},
    {"DECODE(1.5, '1.5', 'a', 'b')", s("a")},
    {"3 * 2 || ' kg'", s("6 kg")},
    {"1 + 2 || '0'", s("30")},
    {"'1' || 2 + 3", n(15)},
    {"10 - 2 - 3", n(5)},
    {"2 + 3 * 4", n(14)},
    {"(2 + 3) * 4", n(20)},
    {"-2 * -3", n(6)},
    {"8 / 2 / 2", n(2)},
    {"- (1 + 1)", n(-2)},
    {"- DATE '2026-12-15'", {}, "ORA-00932"},
    {"'a' || 1.50 || 'b'", s("a1.5b")},
    {"SELECT (SELECT ID FROM KORVA_PEC.T_FIEL) FROM DUAL", {}, "ORA-01427"},
    {"SELECT (SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID = 1) FROM DUAL", n(1)},
    {"SELECT (SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID = 99) FROM DUAL", null},
    {"SELECT (SELECT MAX(ID) FROM KORVA_PEC.T_FIEL) FROM DUAL", n(4)},
    {"SELECT (SELECT COUNT(*) FROM KORVA_PEC.T_FIEL GROUP BY QTD) FROM DUAL", {}, "ORA-01427"},
    {"SELECT NVL((SELECT ID X FROM KORVA_PEC.T_FIEL WHERE ID > 1), 0) FROM DUAL", {}, "ORA-01427"},
    {"SELECT ID FROM KORVA_PEC.T_FIEL T WHERE VALOR = (SELECT MAX(VALOR) FROM KORVA_PEC.T_FIEL "
     "U WHERE U.ID <= T.ID)",
     rows("1,2,4")},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID IN (SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID < 3) "
     "ORDER BY ID",
     rows("1,2")},
    {"SELECT COUNT(*) FROM (SELECT ID FROM KORVA_PEC.T_FIEL) X", n(4)},
    {"SELECT COUNT(*) FROM DUAL, (SELECT ID FROM KORVA_PEC.T_FIEL) X", n(4)},
    {"SELECT ID FROM KORVA_PEC.T_FIEL T WHERE EXISTS (SELECT 1 FROM DUAL) AND ID = 1", rows("1")},
    // The (+) outer join of a FROM list of commas.
    {"SELECT NVL(B.ID, 0) FROM KORVA_PEC.T_FIEL A, (SELECT * FROM KORVA_PEC.T_FIEL WHERE QTD > 1) "
     "B WHERE B.ID(+) = A.ID ORDER BY A.ID",
     rows("0,0,3,4")},
    {"SELECT NVL(B.QTD, 0) FROM KORVA_PEC.T_FIEL A, KORVA_PEC.T_FIEL B WHERE A.ID = B.ID(+) AND "
     "B.NOME(+) = 'abc' AND A.ID < 4 ORDER BY A.ID",
     rows("1,0,0")},
    {"SELECT A.ID FROM KORVA_PEC.T_FIEL A, KORVA_PEC.T_FIEL B WHERE A.ID = B.ID(+) OR A.ID = 2",
     {},
     "Construção SQL não suportada: (+)"},
    {"SELECT A.ID FROM KORVA_PEC.T_FIEL A, KORVA_PEC.T_FIEL B WHERE A.ID = ID(+)",
     {},
     "Construção SQL não suportada: (+)"},
    // USER is Oracle's login, which neither backend has: the server's own
    // role name would be another answer.
    {"SELECT USER FROM DUAL", {}, "Construção SQL não suportada: USER"},
    // A column of a grouped query is grouped or inside an aggregate.
    {"SELECT ID, COUNT(*) FROM KORVA_PEC.T_FIEL GROUP BY QTD", {}, "ORA-00979"},
    {"SELECT T.QTD, NVL(NOME, 'x') FROM KORVA_PEC.T_FIEL T GROUP BY T.QTD", {}, "ORA-00979"},
    {"SELECT QTD FROM KORVA_PEC.T_FIEL GROUP BY QTD HAVING NOME IS NOT NULL", {}, "ORA-00979"},
    {"SELECT QTD FROM KORVA_PEC.T_FIEL GROUP BY QTD ORDER BY ID", {}, "ORA-00979"},
    {"SELECT NOME, COUNT(*) FROM KORVA_PEC.T_FIEL", {}, "ORA-00937"},
    {"SELECT SUM(VALOR) + ID FROM KORVA_PEC.T_FIEL", {}, "ORA-00937"},
    {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL ORDER BY ID", {}, "ORA-00937"},
    // The set operators apply left to right, with one precedence.
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID < 3 UNION SELECT 3 FROM DUAL INTERSECT SELECT ID "
     "FROM KORVA_PEC.T_FIEL WHERE ID > 1 ORDER BY 1",
     rows("2,3")},
    {"SELECT COUNT(*) FROM (SELECT ID FROM KORVA_PEC.T_FIEL MINUS SELECT 1 FROM DUAL INTERSECT "
     "SELECT 1 FROM DUAL)",
     n(0)},
    {"SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID = 1 UNION ALL SELECT ID FROM KORVA_PEC.T_FIEL "
     "WHERE ID = 1 INTERSECT SELECT 1 FROM DUAL",
     rows("1")},
    // INSTR's occurrence is 1 or more; position 0 finds nothing.
    {"INSTR('abcabc', 'b', 1, 0)", {}, "ORA-01428"},
    {"INSTR('abcabc', 'b', 1, -1)", {}, "ORA-01428"},
    {"INSTR('abcabc', 'b', 1, 2)", n(5)},
    {"INSTR('abcabc', 'b', -1, 2)", n(2)},
    {"INSTR('abcabc', 'b', 0)", n(0)},
    // A scalar subquery's rows are counted after DISTINCT, a set operator
    // or a row limit of its own.
    {"SELECT (SELECT DISTINCT QTD FROM KORVA_PEC.T_FIEL WHERE QTD > 1) FROM DUAL", {}, "ORA-01427"},
    {"SELECT (SELECT DISTINCT VALOR FROM KORVA_PEC.T_FIEL WHERE ID IN (2, 4) OR ID = 2) FROM DUAL",
     {},
     "ORA-01427"},
    {"SELECT (SELECT DISTINCT NOME FROM KORVA_PEC.T_FIEL WHERE ID < 2) FROM DUAL", s("abc")},
    {"SELECT (SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL) FROM DUAL", {}, "ORA-01427"},
    {"SELECT (SELECT 1 FROM DUAL UNION SELECT 1 FROM DUAL) FROM DUAL", n(1)},
    {"SELECT (SELECT ID FROM KORVA_PEC.T_FIEL WHERE ROWNUM <= 2) FROM DUAL", {}, "ORA-01427"},
    {"SELECT (SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID = 4 AND ROWNUM = 1) FROM DUAL", n(4)},
    {"SELECT (SELECT 1 FROM DUAL WHERE 1 = 0 UNION SELECT 2 FROM DUAL WHERE 1 = 0) FROM DUAL",
     null},
    {"SELECT ID FROM KORVA_PEC.T_FIEL T WHERE 1 = (SELECT DISTINCT 1 FROM KORVA_PEC.T_FIEL U "
     "WHERE U.QTD = T.QTD) ORDER BY ID",
     rows("1,3,4")},
};

// Concatenation has the same precedence as plus and minus and goes left to right: '1' || 2 + 3
// makes '12' first and then 15, while 3 * 2 || ' kg' multiplies first. A subquery used as a value
// gives null for no row and an error for more than one.
class OperatorFidelityTest : public FidelityTable {};
// In the first set-operator case, {1,2} with 3 added and then cut to the ids above 1 gives 2,3. If
// INTERSECT went first, the answer would be 1,2,3. In the MINUS case, taking 1 away and then
// intersecting with 1 leaves nothing, where the other grouping would count 3.
TEST_P(OperatorFidelityTest, AnswersAsOracle) {
    check(GetParam());
}
// The outer join cases keep each row of A even when B has no partner. With B limited to QTD > 1,
// ids 1 and 2 find none and NVL turns their nulls into 0, which gives 0,0,3,4. The condition
// B.NOME(+) = 'abc' likewise limits the partners and not the rows of A.
INSTANTIATE_TEST_SUITE_P(Table, OperatorFidelityTest, ::testing::ValuesIn(operatorCases),
                         NamedBySql());

// A value without an alias is named by its text, upper case, without blanks,
// whatever the backend makes of it; columns keep their names.
TEST_F(FidelityFixture, UnaliasedValuesAreNamedAsTheServerNamesThem) {
    const Result r = run(QStringLiteral(
        "SELECT ID, T.NOME, valor * 2, Nvl(Qtd, 0), 'a b' || Nome, SYSDATE - DIA, COUNT(*) OVER () "
        "C, (SELECT 1 FROM DUAL) FROM KORVA_PEC.T_FIEL T"));
    EXPECT_EQ(r.names, (QStringList{"ID", "NOME", "VALOR*2", "NVL(QTD,0)", "'A B'||NOME",
                                    "SYSDATE-DIA", "C", "(SELECT1FROMDUAL)"}));
    // A CASE ends with END, no alias; a subquery is named as written, its
    // row limit too; a sequence's value by NEXTVAL alone.
    exec(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_NOMES"));
    const Result more = run(QStringLiteral(
        "SELECT CASE WHEN ID = 1 THEN 'um' ELSE 'outro' END, (SELECT ID FROM KORVA_PEC.T_FIEL "
        "WHERE ROWNUM = 1), KORVA_PEC.SQ_NOMES.NEXTVAL FROM KORVA_PEC.T_FIEL WHERE ID = 1"));
    EXPECT_EQ(more.names, (QStringList{"CASEWHENID=1THEN'UM'ELSE'OUTRO'END",
                                       "(SELECTIDFROMKORVA_PEC.T_FIELWHEREROWNUM=1)", "NEXTVAL"}));
}

// SYSDATE is one value for the whole statement: a clock that moves while
// the statement runs (here a function moves it a day) does not show.
TEST_F(FidelityFixture, SysdateIsOneValuePerStatement) {
    // Registers a function whose side effect matters more than its result: called from a select
    // list, it moves the clock while the statement is still running.
    db::Catalog::instance().addFunction(QStringLiteral("KORVA.TESTE_ADIANTA_RELOGIO"), 0, 0,
                                        [](db::Connection& c, const QVariantList&) -> db::Value {
                                            // Sets the offset instead of adding to it, so one call
                                            // per row still leaves the clock a single day ahead.
                                            c.setSessionValue(QStringLiteral("CLOCK_OFFSET_DAYS"),
                                                              1.0);
                                            return 1.0;
                                        });
    // SYSDATE stands on both sides of the function, and the table has four rows, so a clock read
    // again between columns or between rows would show a different day.
    const Result r = run(QStringLiteral(
        "SELECT SYSDATE A, KORVA.TESTE_ADIANTA_RELOGIO B, SYSDATE C FROM KORVA_PEC.T_FIEL"));
    ASSERT_EQ(r.rows.size(), 4u);
    for (const QVariantList& row : r.rows) EXPECT_EQ(row[0], r.rows[0][0]) << "every row";
    // Compared with column A of the first row, which ties both columns of every row to one single
    // value.
    for (const QVariantList& row : r.rows) EXPECT_EQ(row[2], r.rows[0][0]) << "every place";
    // The next statement reads the clock again.
    const QDateTime next = scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
    // Proves that the function did move the clock, without which the checks above would show
    // nothing. At least 1 and not exactly 1, because midnight may pass between the two statements.
    EXPECT_GE(r.rows[0][0].toDateTime().daysTo(next), 1);
}

// A statement is translated again once the catalog learns a function it
// names: the same text, refused before, now calls the function, whatever
// translation of it a backend kept.
TEST_F(FidelityFixture, ATranslationFollowsTheCatalog) {
    const QString sql = QStringLiteral("SELECT KORVA.TESTE_FUNCAO_TARDIA FROM DUAL");
    EXPECT_THROW(run(sql), db::Error);
    db::Catalog::instance().addFunction(
        QStringLiteral("KORVA.TESTE_FUNCAO_TARDIA"), 0, 0,
        [](db::Connection&, const QVariantList&) -> db::Value { return 7.0; });
    const Result r = run(sql);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toDouble(), 7.0);
}

// NEXTVAL gives one value per row however often the row names it, and a
// value once given is never given again, not even after a rollback.
TEST_F(FidelityFixture, NextValIsOnePerRowAndNeverReturns) {
    exec(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_FIEL START WITH 10"));
    const Result one = run(QStringLiteral(
        "SELECT KORVA_PEC.SQ_FIEL.NEXTVAL A, KORVA_PEC.SQ_FIEL.NEXTVAL B FROM DUAL"));
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0][0].toInt(), 10);
    EXPECT_EQ(one.rows[0][1].toInt(), 10);
    const Result many = run(
        QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL A, ID, KORVA_PEC.SQ_FIEL.NEXTVAL B FROM "
                       "KORVA_PEC.T_FIEL"));
    ASSERT_EQ(many.rows.size(), 4u);
    QSet<int> seen;
    for (const QVariantList& row : many.rows) {
        EXPECT_EQ(row[0], row[2]);
        seen.insert(row[0].toInt());
    }
    EXPECT_EQ(seen.size(), 4);

    conn->backend().begin();
    const int inside = scalar(QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL")).toInt();
    conn->backend().rollback();
    const int after = scalar(QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL")).toInt();
    EXPECT_GT(after, inside);
    EXPECT_FALSE(seen.contains(inside));

    // Another session of the same database never gets those values either.
    auto other = db::openConnection(dir.path());
    const int elsewhere =
        other->scalar(QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL")).toInt();
    EXPECT_GT(elsewhere, after);
    EXPECT_TRUE(errorOf(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_FIEL"))
                    .startsWith(QLatin1String("ORA-00955")));
    exec(QStringLiteral("DROP SEQUENCE KORVA_PEC.SQ_FIEL"));
    EXPECT_TRUE(errorOf(QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL"))
                    .startsWith(QLatin1String("ORA-02289")));
}

// NEXTVAL only where Oracle takes it: the select list of a query that does
// not sort, group, remove duplicates or join another with a set operator,
// and is no subquery (but the query of an INSERT), VALUES and SET. Nothing
// is handed out by a refused statement.
TEST_F(FidelityFixture, NextValOnlyWhereOracleTakesIt) {
    exec(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_FIEL START WITH 10"));
    const char* refused[] = {
        "SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM KORVA_PEC.T_FIEL ORDER BY ID",
        "SELECT DISTINCT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL",
        "SELECT KORVA_PEC.SQ_FIEL.NEXTVAL, QTD FROM KORVA_PEC.T_FIEL GROUP BY QTD",
        "SELECT ID FROM KORVA_PEC.T_FIEL WHERE ID < KORVA_PEC.SQ_FIEL.NEXTVAL",
        "SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL UNION SELECT 1 FROM DUAL",
        "SELECT 1 FROM DUAL UNION ALL SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL",
        "SELECT (SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL) FROM DUAL",
        "SELECT * FROM (SELECT KORVA_PEC.SQ_FIEL.NEXTVAL N FROM DUAL)",
        "UPDATE KORVA_PEC.T_FIEL SET QTD = (SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL)",
        "INSERT INTO KORVA_PEC.T_FIEL (ID) SELECT KORVA_PEC.SQ_FIEL.NEXTVAL FROM DUAL ORDER BY 1",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        const QString error = errorOf(QString::fromUtf8(sql));
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-02287"))) << error.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT KORVA_PEC.SQ_FIEL.NEXTVAL N FROM DUAL")).toInt(), 10);
    exec(
        QStringLiteral("INSERT INTO KORVA_PEC.T_FIEL (ID, NOME) SELECT "
                       "KORVA_PEC.SQ_FIEL.NEXTVAL, NOME FROM KORVA_PEC.T_FIEL WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO KORVA_PEC.T_FIEL (ID) VALUES (KORVA_PEC.SQ_FIEL.NEXTVAL)"));
    exec(QStringLiteral(
        "UPDATE KORVA_PEC.T_FIEL SET QTD = KORVA_PEC.SQ_FIEL.NEXTVAL WHERE ID = 12"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM KORVA_PEC.T_FIEL WHERE ID = 12")).toInt(), 13);
    EXPECT_EQ(count(QStringLiteral("KORVA_PEC.T_FIEL WHERE ID IN (11, 12)")), 2);
}

// CHAR(n) with n > 1 would be blank-padded and compared blank-padded by
// Oracle: such a column is refused with a sentence that says what to use;
// CHAR and CHAR(1) hold one character, as on Oracle.
TEST_F(FidelityFixture, PaddedCharColumnsAreRefusedAndOneCharacterKept) {
    for (const char* type : {"CHAR(5)", "NCHAR(2)", "CHAR(3 CHAR)"}) {
        const QString error =
            errorOf(QStringLiteral("CREATE TABLE KORVA_PEC.T_CH (ID NUMBER, C %1)").arg(type));
        EXPECT_TRUE(
            error.startsWith(QStringLiteral("Coluna %1").arg(QString(type).section(u'(', 0, 0))))
            << type << " " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("use VARCHAR2"))) << error.toStdString();
    }
    exec(QStringLiteral(
        "CREATE TABLE KORVA_PEC.T_CH (ID NUMBER, C CHAR, D CHAR(1), V VARCHAR2(3 CHAR))"));
    exec(QStringLiteral("INSERT INTO KORVA_PEC.T_CH VALUES (1, 'a', 'b', 'cde')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT C || D || V FROM KORVA_PEC.T_CH")).toString(),
              QStringLiteral("abcde"));
    for (const char* sql : {"INSERT INTO KORVA_PEC.T_CH (ID, C) VALUES (2, 'ab')",
                            "INSERT INTO KORVA_PEC.T_CH (ID, D) VALUES (2, 'ab')",
                            "INSERT INTO KORVA_PEC.T_CH (ID, V) VALUES (2, 'cdef')"}) {
        const QString error = errorOf(QString::fromUtf8(sql));
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-12899")))
            << sql << " " << error.toStdString();
    }
}

// A bind takes the type of what it is compared with, as Oracle converts it:
// a text beside a DATE is read as a date, beside a value of no known type
// the values decide; in "=", BETWEEN and IN alike.
TEST_F(FidelityFixture, ABindIsReadAsTheTypeBesideIt) {
    const struct {
        const char* sql;
        QVariantMap params;
        QVariant expected;
        const char* error;
    } cases[] = {
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE DIA = :D", {{"D", "15/12/2026"}}, 1, nullptr},
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE TRUNC(DIA) = :D",
         {{"D", "16/12/2026"}},
         1,
         nullptr},
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE DIA = :D", {{"D", "ontem"}}, {}, "ORA-01861"},
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE DIA BETWEEN :A AND :B",
         {{"A", "14/12/2026"}, {"B", "15/12/2026"}},
         2,
         nullptr},
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE DIA IN (:A, :B)",
         {{"A", "14/12/2026"}, {"B", QDateTime(QDate(2026, 12, 15), QTime(0, 0))}},
         2,
         nullptr},
        {"SELECT COUNT(*) FROM KORVA_PEC.T_FIEL WHERE QTD BETWEEN :A AND :B",
         {{"A", "2"}, {"B", "10"}},
         2,
         nullptr},
        {"SELECT COUNT(*) FROM (SELECT 5 X FROM DUAL) WHERE X = :P", {{"P", "5"}}, 1, nullptr},
        {"SELECT COUNT(*) FROM (SELECT 5 X FROM DUAL) WHERE X = :P", {{"P", "a"}}, {}, "ORA-01722"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.error) {
            const QString error = errorOf(QString::fromUtf8(c.sql), c.params);
            EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
            continue;
        }
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql), c.params).toInt(), c.expected.toInt());
    }
}

}  // namespace
}  // namespace dialecttest
