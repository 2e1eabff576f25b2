// The dialect adapter's rewrites: binds, names, sequences, DELETE without
// FROM, package functions, SYSDATE, null rules and CREATE TABLE types.

#include "tests/db/dialect_fixture.h"

namespace dialecttest {
namespace {

using db::dialect::translate;

// Parameter names fold to upper case and take their number at first appearance: :Empresa becomes
// ?1, :DATA becomes ?2, and the later :empresa is ?1 again. paramNames holds them in that order,
// so its entry k belongs to ?(k+1). translate works on the text alone here, with no connection.
TEST(DialectTranslate, BindsBecomeNumberedOncePerName) {
    // A colon inside a line comment, a string or a block comment must not count as a bind. Each
    // one counted would add a name to paramNames that no caller supplies.
    const auto tr = translate(QStringLiteral(
        "SELECT * FROM T WHERE A = :Empresa AND B = :DATA OR C = :empresa -- :ignored\n"
        "AND D = ':not_a_bind' /* :nor_this */"));
    EXPECT_EQ(tr.paramNames, (QStringList{"EMPRESA", "DATA"}));
    // Columns of no known type (no such table here) compare by their values.
    EXPECT_TRUE(tr.sql.contains(QLatin1String(
        "KORVA_COMPARE(A, ?1) = 0 AND KORVA_COMPARE(B, ?2) = 0 OR KORVA_COMPARE(C, ?1) = 0")))
        << tr.sql.toStdString();
    EXPECT_TRUE(tr.sql.contains(QLatin1String("':not_a_bind'")));
    EXPECT_FALSE(tr.sql.contains(QLatin1String(":ignored")));
}

// Outside quotes the translator folds words to upper case and rewrites SYSDATE, so the alias x
// comes out as X. The literal holds sysdate, || and nextval on purpose: each has a rewrite of its
// own when it stands outside quotes.
TEST(DialectTranslate, WordsInsideStringsAndQuotedNamesStayAsWritten) {
    const auto tr =
        translate(QStringLiteral("select sysdate \"Data\", 'sysdate || nextval' x from dual"));
    EXPECT_TRUE(tr.sql.contains(QLatin1String("\"Data\""))) << tr.sql.toStdString();
    EXPECT_TRUE(tr.sql.contains(QLatin1String("'sysdate || nextval' X")));
    EXPECT_TRUE(tr.sql.startsWith(QLatin1String("SELECT KORVA_SYSDATE()")));
}

// Callers look columns up by name, so an unquoted alias or a bare column is reported in upper
// case, while a quoted alias such as "Mixed" keeps its case.
TEST_F(DialectFixture, ColumnNamesAsOracleReportsThem) {
    const Result r = run(
        QStringLiteral("select TO_CHAR(7,'000') a, NVL(NULL,'x') B, DECODE(NULL,NULL,'eq','ne') c, "
                       "1 \"Mixed\", dummy from dual"));
    EXPECT_EQ(r.names, (QStringList{"A", "B", "C", "Mixed", "DUMMY"}));
    ASSERT_EQ(r.rows.size(), 1u);
    // The format '000' keeps a leading place for the sign, so 7 gives a space followed by 007.
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral(" 007"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("x"));
    // DECODE treats two nulls as equal, unlike the = operator, so the first pair matches and gives
    // 'eq'.
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("eq"));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("X"));
}

// Null is reached by three routes: the literal '', a null QString and an empty but non-null
// QString. All three must be stored as the same null, or the IS NULL count below falls short of 3.
TEST_F(DialectFixture, EmptyTextIsNullInLiteralsAndBinds) {
    exec(QStringLiteral("create table korva_pec.t (id number, nome varchar2(10))"));
    exec(QStringLiteral("insert into korva_pec.t values (1, '')"));
    exec(QStringLiteral("insert into korva_pec.t values (2, :n)"), {{"N", QString()}});
    exec(QStringLiteral("insert into korva_pec.t values (3, :n)"), {{"N", QStringLiteral("")}});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_pec.t where nome is null")).toInt(),
              3);
    // The literal '' is itself null, and a comparison with null is not true for any row. The count
    // is therefore 0 although all three rows were given empty text.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_pec.t where nome = ''")).toInt(),
              0);
}

TEST_F(DialectFixture, ConcatenationTreatsNullAsEmptyAndNumbersAsOracleText) {
    exec(
        QStringLiteral("create table korva_fis.empresa (codigo_empresa number, razao_social "
                       "varchar2(40), endereco varchar2(40), numero varchar2(10))"));
    exec(QStringLiteral("insert into korva_fis.empresa values (3, 'Frigorífico', 'Rua A', NULL)"));
    const Result r = run(QStringLiteral(
        "select '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social, "
        "Endereco||' '||numero endereco, codigo_empresa||'' codigo from korva_fis.empresa"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.names, (QStringList{"RAZAO_SOCIAL", "ENDERECO", "CODIGO"}));
    // TO_CHAR(3,'09') is " 03" with its sign place, hence the space after the opening parenthesis.
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("( 03) Frigorífico"));
    // NUMERO is null and adds nothing, but the ' ' joined before it stays, so the text ends in a
    // space. SQLite's own || would make the whole result null.
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("Rua A "));
    // NUMBER values come back as doubles, yet their text must be "3" and not "3.0".
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("3"));
}

// One sequence is followed through the test: it starts at 10, steps by 5, and gives 10, 15, 20 and
// finally 25 inside an INSERT. Every check depends on the calls before it, so a NEXTVAL added in
// between shifts all later numbers.
TEST_F(DialectFixture, SequencesGiveSuccessiveValuesPerSchemaName) {
    exec(QStringLiteral(
        "CREATE SEQUENCE KORVA_PEC.SEQ_BOLETIM START WITH 10 INCREMENT BY 5 NOCACHE"));
    exec(QStringLiteral("create sequence seq_simples"));
    // The same text runs twice and must give two different values, so a result may not be reused
    // for an identical statement.
    const QString next =
        QStringLiteral("SELECT KORVA_PEC.SEQ_BOLETIM.NEXTVAL SEQUENCIAL FROM DUAL");
    EXPECT_EQ(scalar(next).toDouble(), 10.0);
    EXPECT_EQ(scalar(next).toDouble(), 15.0);
    // Unqualified, the one sequence of that name answers.
    EXPECT_EQ(scalar(QStringLiteral("select seq_boletim.nextval from dual")).toDouble(), 20.0);
    // CURRVAL repeats the last value without advancing. If it advanced, the INSERT below would
    // store 30 instead of 25.
    EXPECT_EQ(scalar(QStringLiteral("select seq_boletim.currval from dual")).toDouble(), 20.0);
    // Without START WITH or INCREMENT BY, a sequence begins at 1.
    EXPECT_EQ(scalar(QStringLiteral("select seq_simples.nextval from dual")).toDouble(), 1.0);
    // NEXTVAL inside DML.
    exec(QStringLiteral("create table korva_pec.b (id number)"));
    exec(QStringLiteral("insert into korva_pec.b values (korva_pec.seq_boletim.nextval)"));
    EXPECT_EQ(scalar(QStringLiteral("select id from korva_pec.b")).toDouble(), 25.0);
    // An unknown sequence gives exactly Oracle's message, with nothing added before or after it.
    const QString error = errorOf(QStringLiteral("SELECT KORVA_PEC.SEQ_NADA.NEXTVAL FROM DUAL"));
    EXPECT_EQ(error, QStringLiteral("ORA-02289: sequence does not exist"));
}

TEST_F(DialectFixture, DeleteWithoutFromAndWithAlias) {
    exec(QStringLiteral("create table korva_pec.rel (id number, id_boletim number)"));
    // The values of i % 2 give ID_BOLETIM 1 to rows 1 and 3, and 0 to rows 2 and 4. The first
    // DELETE therefore removes two rows, and the next two take rows 2 and 4, which leaves the
    // table empty.
    for (int i = 1; i <= 4; ++i)
        exec(QStringLiteral("insert into korva_pec.rel values (:i, :b)"), {{"I", i}, {"B", i % 2}});
    EXPECT_EQ(
        exec(QStringLiteral("delete korva_pec.rel rb  where rb.id_boletim = :id"), {{"ID", 1}}), 2);
    // A comment between DELETE and the table name must not hide the fact that FROM is absent.
    EXPECT_EQ(exec(QStringLiteral("delete /*PRG# 3287*/ korva_pec.rel where id = 2")), 1);
    EXPECT_EQ(exec(QStringLiteral("delete from korva_pec.rel r where r.id = 4")), 1);
    EXPECT_EQ(count(QStringLiteral("korva_pec.rel")), 0);
    exec(QStringLiteral("insert into korva_pec.rel values (9, 9)"));
    // SQLite does not accept a qualified column as the target of SET, so the alias in r.id_boletim
    // has to go, while the one in the WHERE clause may stay.
    EXPECT_EQ(exec(QStringLiteral("update korva_pec.rel r set r.id_boletim = 8 where r.id = 9")),
              1);
    EXPECT_EQ(exec(QStringLiteral("delete korva_pec.rel")), 1);
}

// Registers three functions with the shared catalog, each with the least and the greatest number
// of arguments it takes, and gives the session a value that one of them reads. Together they cover
// a call that needs the connection, one with an optional argument and one that throws.
class PackageFunctionTest : public DialectFixture {
protected:
    void SetUp() override {
        db::Catalog& c = db::Catalog::instance();
        c.addFunction(QStringLiteral("KORVA.PKG_TESTE.GET_EMPRESA"), 0, 0,
                      [](db::Connection& conn, const QVariantList&) {
                          return conn.sessionValue(QStringLiteral("EMPRESA"));
                      });
        c.addFunction(QStringLiteral("KORVA.TESTE_DOBRO"), 1, 2,
                      [](db::Connection&, const QVariantList& a) -> db::Value {
                          if (db::isNull(a[0])) return {};
                          // With one argument 4 gives 8; with (4, 1) the second is added after
                          // doubling, so the result is 9. The size check comes first because a[1]
                          // does not exist in the short form.
                          return a[0].toDouble() * 2 + (a.size() > 1 ? a[1].toDouble() : 0);
                      });
        c.addFunction(QStringLiteral("KORVA.TESTE_FALHA"), 0, 0,
                      [](db::Connection&, const QVariantList&) -> db::Value {
                          throw db::Error(QStringLiteral("ORA-20001: falha de teste"));
                      });
        // The functions are registered before the fixture's own SetUp runs; the session value is
        // set after it, through the fixture's conn.
        DialectFixture::SetUp();
        conn->setSessionValue(QStringLiteral("EMPRESA"), 7.0);
    }
};

// GET_EMPRESA takes no arguments, so its bare name is a call, as is the form with empty
// parentheses. Name matching ignores case.
TEST_F(PackageFunctionTest, CalledWithAndWithoutParentheses) {
    EXPECT_EQ(
        scalar(QStringLiteral("select KORVA.PKG_TESTE.Get_Empresa EMPRESA from dual")).toDouble(),
        7.0);
    EXPECT_EQ(scalar(QStringLiteral("select korva.pkg_teste.get_empresa() from dual")).toDouble(),
              7.0);
    EXPECT_EQ(
        scalar(QStringLiteral("select korva.teste_dobro(:x) from dual"), {{"X", 4}}).toDouble(),
        8.0);
    // Joining '' turns the double result 9.0 into text, which must read "9".
    EXPECT_EQ(scalar(QStringLiteral("select korva.teste_dobro(4, 1)||'' from dual")).toString(),
              QStringLiteral("9"));
    // A table alias with a column of the same shape is left alone.
    exec(QStringLiteral("create table korva_fis.korva (teste_dobro number)"));
    exec(QStringLiteral("insert into korva_fis.korva values (5)"));
    // TESTE_DOBRO needs at least one argument, so the bare korva.teste_dobro can only be the
    // column of the alias korva, and the stored 5 comes back.
    EXPECT_EQ(
        scalar(QStringLiteral("select korva.teste_dobro from korva_fis.korva korva")).toDouble(),
        5.0)
        << "without parentheses a function that needs arguments is no call";
}

// An error thrown in a function's body reaches the caller with its exact text, so code that looks
// for an ORA number at the start keeps working.
TEST_F(PackageFunctionTest, ErrorsOfTheBodyPassUnchanged) {
    EXPECT_EQ(errorOf(QStringLiteral("select korva.teste_falha from dual")),
              QStringLiteral("ORA-20001: falha de teste"));
    // Three arguments exceed the registered maximum of two. The call fails with Oracle's own error
    // number for a wrong argument list.
    EXPECT_TRUE(errorOf(QStringLiteral("select korva.teste_dobro(1,2,3) from dual"))
                    .startsWith(QLatin1String("PLS-00306")));
}

TEST_F(DialectFixture, SysdateFollowsTheClockOffset) {
    // Reads the clock through SQL anew at each call, as a number of days, so that an offset of 0.5
    // means twelve hours.
    auto serverDays = [&] {
        return db::toDays(scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime());
    };
    // Taken once and used for all three comparisons. The tolerance of 2.0 / 86400 is two seconds
    // expressed in days, so the whole sequence has to finish within that time.
    const double local = db::toDays(QDateTime::currentDateTime());
    EXPECT_NEAR(serverDays(), local, 2.0 / 86400);
    exec(QStringLiteral(
        "insert into korva_settings (key, value) values ('clock_offset_days', '0.5')"));
    // The new settings row takes effect on the open connection, with no reconnect.
    EXPECT_NEAR(serverDays(), local + 0.5, 2.0 / 86400);
    // The session value replaces the stored setting and is not added to it: the result is one day
    // back, not half a day.
    conn->setSessionValue(QStringLiteral("CLOCK_OFFSET_DAYS"), -1.0);
    EXPECT_NEAR(serverDays(), local - 1.0, 2.0 / 86400);
    const Result r = run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    EXPECT_EQ(r.names, QStringList{"Data"});
    // The column must arrive as a QDateTime and not as the number of days behind it.
    EXPECT_EQ(r.rows[0][0].metaType().id(), QMetaType::QDateTime);
}

TEST_F(DialectFixture, CreateTableTypesAndColumnInfo) {
    exec(
        QStringLiteral("CREATE TABLE KORVA_PEC.TIPOS (N NUMBER(10,2), I INTEGER, V VARCHAR2(30), "
                       "C CHAR(1), D DATE, M CLOB, L LONG, B BLOB)"));
    exec(
        QStringLiteral("INSERT INTO KORVA_PEC.TIPOS VALUES (7, 7, 'texto', 'a', :d, 'memo', "
                       "'longo', :b)"),
        {{"D", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))}, {"B", QByteArray("\x01\x02", 2)}});
    auto stmt = backend().prepare(
        QStringLiteral("SELECT T.*, N / 2 METADE, I / 2 METADE_I FROM KORVA_PEC.TIPOS T"));
    ASSERT_TRUE(stmt->next());
    struct Expect {
        const char* name;
        // False for a computed column, which has no declared type. The kind beside it is then a
        // filler and is not compared.
        bool known;
        db::FieldKind kind;
        int size;
        // The Qt type id of the fetched value, checked apart from the declared kind: a CLOB, for
        // example, is a Memo by kind but arrives as a QString.
        int type;
    };
    const Expect expected[] = {
        {"N", true, db::FieldKind::Float, 0, QMetaType::Double},
        {"I", true, db::FieldKind::Float, 0, QMetaType::Double},
        {"V", true, db::FieldKind::String, 30, QMetaType::QString},
        {"C", true, db::FieldKind::String, 1, QMetaType::QString},
        {"D", true, db::FieldKind::DateTime, 0, QMetaType::QDateTime},
        {"M", true, db::FieldKind::Memo, 0, QMetaType::QString},
        {"L", true, db::FieldKind::Memo, 0, QMetaType::QString},
        {"B", true, db::FieldKind::Blob, 0, QMetaType::QByteArray},
        {"METADE", false, db::FieldKind::String, 0, QMetaType::Double},
        {"METADE_I", false, db::FieldKind::String, 0, QMetaType::Double},
    };
    // Must stop the test on a mismatch, because the loop below indexes expected by the statement's
    // column number.
    ASSERT_EQ(stmt->columnCount(), int(std::size(expected)));
    for (int i = 0; i < stmt->columnCount(); ++i) {
        const db::ColumnInfo& c = stmt->column(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(c.kindKnown, expected[i].known);
        if (c.kindKnown) {
            EXPECT_EQ(c.kind, expected[i].kind);
        }
        EXPECT_EQ(c.size, expected[i].size);
        EXPECT_EQ(stmt->value(i).metaType().id(), expected[i].type);
    }
    // An Oracle DATE carries a time of day, so 10:20:30 must survive the trip through the D
    // column.
    EXPECT_EQ(stmt->value(4).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(stmt->value(8).toDouble(), 3.5);
    EXPECT_EQ(stmt->value(9).toDouble(), 3.5) << "NUMBER columns never divide as integers";
}

TEST_F(DialectFixture, DatesBindAsDaysAndCompareAsDates) {
    exec(QStringLiteral("create table korva_pec.d (data date)"));
    exec(QStringLiteral("insert into korva_pec.d values (to_date('05/03/2024','DD/MM/YYYY'))"));
    exec(QStringLiteral(
        "insert into korva_pec.d values (to_date('06/03/2024 13:00','DD/MM/YYYY HH24:MI'))"));
    // TRUNC moves the second row from 13:00 to midnight of 6 March, which puts it exactly on the
    // upper bound. Without TRUNC it would fall outside.
    auto stmt = backend().prepare(
        QStringLiteral("select count(*) from korva_pec.d where trunc(data) between :a and :b"));
    // Positions count from 0 in order of first appearance, so 0 is :a and 1 is :b. As a Date,
    // 18:00 on 5 March is cut to midnight and the first row still counts.
    stmt->bind(0, QDateTime(QDate(2024, 3, 5), QTime(18, 0)), db::ParamType::Date);
    stmt->bind(1, QDateTime(QDate(2024, 3, 6), QTime(0, 0)), db::ParamType::Date);
    ASSERT_TRUE(stmt->next());
    EXPECT_EQ(stmt->value(0).toInt(), 2) << "a Date parameter keeps only the day";
    // Only :a is bound again after the reset. The value of :b has to survive it, since a null
    // upper bound would make the count 0.
    stmt->reset();
    stmt->bind(0, QDateTime(QDate(2024, 3, 5), QTime(18, 0)), db::ParamType::DateTime);
    ASSERT_TRUE(stmt->next());
    // As a DateTime the bound keeps its 18:00, which is later than the first row's midnight, so
    // only the row of 6 March remains.
    EXPECT_EQ(stmt->value(0).toInt(), 1);
    // The filter's own form of a date condition.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_pec.d where data >= "
                                    "TO_DATE('06/03/2024','DD-MM-YYYY')"))
                  .toInt(),
              1);
}

// Indexes in the Oracle form (schema on the table), in SQLite's (schema on
// the index) and with both, land on the table in its schema.
TEST_F(DialectFixture, CreateIndexWithTheSchemaOnTheTableOrTheIndex) {
    exec(QStringLiteral("CREATE TABLE KORVA_PEC.T (ID NUMBER, NOME VARCHAR2(10))"));
    struct Case {
        const char* sql;
        const char* index;
    };
    // The forms differ in more than the schema's place: a trailing semicolon, a table name that
    // takes its schema from the index, an index on an expression, a quoted name that keeps its
    // case, and a unique index.
    const Case cases[] = {
        {"CREATE INDEX KORVA_PEC.IX_A ON KORVA_PEC.T (ID)", "IX_A"},
        {"create index ix_b on korva_pec.t (nome, id);", "IX_B"},
        {"CREATE INDEX KORVA_PEC.IX_C ON T (TRUNC(ID))", "IX_C"},
        {"CREATE INDEX \"KORVA_PEC\".\"Ix_D\" ON korva_pec.\"T\" (ID)", "Ix_D"},
        {"CREATE UNIQUE INDEX korva_pec.ix_e ON KORVA_PEC.T (NOME)", "IX_E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        exec(QString::fromUtf8(c.sql));
        // Each schema has its own SQLITE_MASTER, so finding the index in this one proves the
        // schema, and TBL_NAME proves the table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT TBL_NAME FROM KORVA_PEC.SQLITE_MASTER "
                                        "WHERE TYPE = 'index' AND NAME = :N"),
                         {{"N", QString::fromLatin1(c.index)}})
                      .toString(),
                  QStringLiteral("T"));
    }
    EXPECT_EQ(count(QStringLiteral("main.sqlite_master WHERE TYPE = 'index' AND NAME LIKE 'IX%'")),
              0)
        << "no index landed in the main file";
    exec(QStringLiteral("INSERT INTO KORVA_PEC.T VALUES (1, 'a')"));
    // The second row differs in ID and repeats only NOME, so the unique index IX_E is what refuses
    // it.
    EXPECT_FALSE(errorOf(QStringLiteral("INSERT INTO KORVA_PEC.T VALUES (2, 'a')")).isEmpty())
        << "the unique index holds";
}

// ROWNUM = 1, <= n and < n as a top-level condition of a query level become
// a LIMIT on that level.
TEST_F(DialectFixture, RownumConditionLimitsItsQueryLevel) {
    exec(QStringLiteral("CREATE TABLE KORVA_PEC.R (ID NUMBER)"));
    for (int i = 1; i <= 5; ++i)
        exec(QStringLiteral("INSERT INTO KORVA_PEC.R VALUES (:I)"), {{"I", i}});
    struct Case {
        const char* sql;
        std::vector<int> ids;  // in order; empty with rows > 0: any ids
        size_t rows;
    };
    // The other conditions filter before the limit counts: ID > 3 AND ROWNUM <= 3 gives 2 rows,
    // because only 4 and 5 pass. ROWNUM < 3 means at most 2 rows, and ROWNUM < 1 means none. The
    // ordered case sorts in a subquery, since ROWNUM beside an ORDER BY on the same level is
    // refused.
    const Case cases[] = {
        {"SELECT ID FROM KORVA_PEC.R WHERE ROWNUM = 1", {}, 1},
        {"SELECT ID FROM KORVA_PEC.R WHERE rownum <= 3", {}, 3},
        {"SELECT ID FROM KORVA_PEC.R WHERE ID > 3 AND ROWNUM <= 3", {}, 2},
        {"SELECT ID FROM KORVA_PEC.R WHERE ROWNUM < 3 AND ID BETWEEN 1 AND 5", {}, 2},
        {"SELECT ID FROM KORVA_PEC.R WHERE ID BETWEEN 2 AND 5 AND ROWNUM < 4;", {}, 3},
        {"SELECT ID FROM KORVA_PEC.R WHERE ROWNUM < 1", {}, 0},
        {"SELECT ID FROM KORVA_PEC.R WHERE ROWNUM <= 0", {}, 0},
        {"SELECT ID FROM (SELECT ID FROM KORVA_PEC.R ORDER BY ID DESC) WHERE ROWNUM <= 2",
         {5, 4},
         2},
        {"SELECT ID FROM (SELECT ID FROM KORVA_PEC.R WHERE ROWNUM = 1 AND ID >= 4) X "
         "ORDER BY ID",
         {},
         1},
        {"SELECT (SELECT MAX(ID) FROM KORVA_PEC.R) M FROM KORVA_PEC.R WHERE ROWNUM = 1", {5}, 1},
        {"SELECT ID FROM KORVA_PEC.R R WHERE ID IN (SELECT ID FROM KORVA_PEC.R WHERE ROWNUM <= 2 "
         "AND ID > 1) ORDER BY ID",
         {},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Result r = run(QString::fromUtf8(c.sql));
        // Checked with ASSERT so that the loop below cannot index past the rows returned.
        ASSERT_EQ(r.rows.size(), c.rows);
        for (size_t k = 0; k < c.ids.size(); ++k) EXPECT_EQ(r.rows[k][0].toInt(), c.ids[k]);
    }
    // In an UPDATE, the subquery's level is the one limited.
    EXPECT_EQ(exec(QStringLiteral("UPDATE KORVA_PEC.R SET ID = (SELECT ID FROM KORVA_PEC.R "
                                  "WHERE ID > 3 AND ROWNUM = 1) + 10 WHERE ID = 1")),
              1);
    // The subquery may pick 4 or 5, as it has no order, so the new ID is 14 or 15 and only the
    // lower bound is certain.
    EXPECT_GE(scalar(QStringLiteral("SELECT MAX(ID) FROM KORVA_PEC.R")).toInt(), 14);
}

}  // namespace
}  // namespace dialecttest

namespace dialecttest {
namespace {

// The shape of the module's list statements: marker comment, outer select
// over a subquery, NVL/DECODE rule, || and TO_CHAR, an analytic sum.
TEST_F(DialectFixture, ModuleListStatementShapeRuns) {
    exec(
        QStringLiteral("CREATE TABLE KORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE NUMBER, "
                       "DESCRICAO VARCHAR2(40))"));
    exec(
        QStringLiteral("CREATE TABLE KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE NUMBER, "
                       "CODIGO_EMPRESA NUMBER, DATA DATE, NUMERO NUMBER, ID_GRUPO_ESPECIE NUMBER, "
                       "TIPO_ABATE VARCHAR2(1))"));
    exec(QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (1, 'BOVINOS')"));
    exec(
        QStringLiteral("INSERT INTO KORVA_PEC.BOLETIM_ABATE VALUES (10, 1, "
                       "TO_DATE('05/03/2024','DD/MM/YYYY'), 7, 1, NULL)"));
    // This row has TIPO_ABATE 'T' and the one before it has null, which the statement's NVL reads
    // as 'P'. The three filter values used below tell them apart.
    exec(
        QStringLiteral("INSERT INTO KORVA_PEC.BOLETIM_ABATE VALUES (11, 1, "
                       "TO_DATE('05/03/2024','DD/MM/YYYY'), 8, 1, 'T')"));
    // When :TIPO_ABATE is '0', DECODE returns the row's own value and the condition holds for
    // every row; any other value is compared as it is. The bind appears twice but is given once.
    // The statement ends in comments alone, which must be accepted after the closing parenthesis.
    const QString sql = QStringLiteral(
        "SELECT /*PRG# 3287*/ * FROM (\n"
        "SELECT BOLETIM_ABATE.*, TO_CHAR(BOLETIM_ABATE.NUMERO, '000')||'/'||"
        "TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY') NUMERO_ANO,\n"
        "       GRUPO_ESPECIE.DESCRICAO DESCRICAO_GRUPO_ESPECIE,\n"
        "       SUM(BOLETIM_ABATE.NUMERO) OVER() TOTAL\n"
        "  FROM KORVA_PEC.BOLETIM_ABATE, KORVA_PEC.GRUPO_ESPECIE\n"
        " WHERE BOLETIM_ABATE.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE\n"
        "   AND BOLETIM_ABATE.DATA between :DATA_INICIAL and :DATA_FINAL\n"
        "   AND BOLETIM_ABATE.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND NVL(BOLETIM_ABATE.TIPO_ABATE,'P') = DECODE (:TIPO_ABATE, '0', "
        "NVL(BOLETIM_ABATE.TIPO_ABATE,'P'), :TIPO_ABATE)\n"
        ")\n/* Clausula WHERE */\n/* Clausula ORDER BY */");
    // Both rows lie at midnight of this day, so the same value serves as the lower and the upper
    // bound of BETWEEN.
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    for (const auto& [kind, rows] : {std::pair{"0", 2u}, std::pair{"P", 1u}, std::pair{"T", 1u}}) {
        const Result r = run(sql, {{"DATA_INICIAL", day},
                                   {"DATA_FINAL", day},
                                   {"EMPRESA", 1},
                                   {"TIPO_ABATE", QString::fromLatin1(kind)}});
        ASSERT_EQ(r.rows.size(), rows) << kind;
        // BOLETIM_ABATE.* expands to the table's six columns, at positions 0 to 5, so the computed
        // ones start at 6.
        EXPECT_EQ(r.names.mid(6), (QStringList{"NUMERO_ANO", "DESCRICAO_GRUPO_ESPECIE", "TOTAL"}));
        // The statement has no ORDER BY: the rows come in any order.
        QStringList numbers;
        // Column 6 is NUMERO_ANO, for example " 007/2024", whose leading space is the sign place
        // of TO_CHAR.
        for (const QVariantList& row : r.rows) numbers << row[6].toString();
        EXPECT_TRUE(numbers.contains(kind == QLatin1String("T") ? QStringLiteral(" 008/2024")
                                                                : QStringLiteral(" 007/2024")))
            << numbers.join(u',').toStdString();
    }
}

// A plain condition of an EXISTS subquery on the enclosing query's own
// column is also put beside the EXISTS, where SQLite's planner can use it;
// the answers stay the same, under NOT and with nulls too.
TEST_F(DialectFixture, AnOuterConditionInsideExistsIsAlsoPutBesideIt) {
    // The AND inside BETWEEN 1 AND 2 belongs to that operator and must not be taken for the end of
    // a condition. The copied condition uses ?1 like the one inside, so the caller still binds one
    // value.
    const auto tr = translate(QStringLiteral(
        "SELECT 1 FROM KORVA_PEC.O WHERE EXISTS (SELECT 1 FROM KORVA_PEC.R RG WHERE RG.ID = O.ID "
        "AND O.DIA = :DIA AND RG.K BETWEEN 1 AND 2)"));
    // (No such tables here: the column's type is unknown, so it compares by its values.)
    EXPECT_TRUE(tr.sql.contains(QLatin1String("(KORVA_COMPARE(O.DIA, ?1) = 0 AND EXISTS (")))
        << tr.sql.toStdString();
    // Its own column, an OR, or a condition of another shape stays inside only.
    for (const char* sql :
         {"SELECT 1 FROM O WHERE EXISTS (SELECT 1 FROM R WHERE R.ID = O.ID AND R.DIA = :D)",
          "SELECT 1 FROM O WHERE EXISTS (SELECT 1 FROM R WHERE R.ID = O.ID OR O.DIA = :D)",
          "SELECT 1 FROM O WHERE EXISTS (SELECT 1 FROM R WHERE R.ID = O.ID AND O.DIA + 1 = :D)"})
        EXPECT_FALSE(translate(QString::fromLatin1(sql)).sql.contains(QLatin1String("AND EXISTS")))
            << sql;

    // Each outer row has its own role for day 10: 1 matches, 2 has no partner in R, 3 has a
    // partner but a null DIA, and 4 has a partner but another day.
    exec(QStringLiteral("create table korva_pec.o (id number, dia number)"));
    exec(QStringLiteral("create table korva_pec.r (id number, k number)"));
    exec(QStringLiteral("insert into korva_pec.o values (1, 10)"));
    exec(QStringLiteral("insert into korva_pec.o values (2, 10)"));
    exec(QStringLiteral("insert into korva_pec.o values (3, null)"));
    exec(QStringLiteral("insert into korva_pec.o values (4, 20)"));
    exec(QStringLiteral("insert into korva_pec.r values (1, 1)"));
    exec(QStringLiteral("insert into korva_pec.r values (3, 1)"));
    exec(QStringLiteral("insert into korva_pec.r values (4, 1)"));
    // Row 3 under NOT shows why the condition also stays inside. There the null comparison makes
    // EXISTS false, null AND false is false, and NOT returns the row. Were the condition only
    // outside, null AND true would be null, and NOT would lose the row. With a null day nothing
    // matches, so NOT returns all four.
    const struct {
        const char* negation;
        QVariant day;
        const char* ids;
    } cases[] = {
        {"", 10.0, "1"},
        {"NOT ", 10.0, "2,3,4"},
        {"", QVariant(), ""},
        {"NOT ", QVariant(), "1,2,3,4"},
    };
    for (const auto& c : cases) {
        const Result r = run(
            QStringLiteral("SELECT ID FROM KORVA_PEC.O WHERE %1EXISTS (SELECT 1 FROM KORVA_PEC.R "
                           "RG WHERE RG.ID = O.ID AND O.DIA = :DIA) ORDER BY ID")
                .arg(QLatin1String(c.negation)),
            {{"DIA", c.day}});
        QStringList ids;
        for (const QVariantList& row : r.rows) ids << row[0].toString();
        // The ORDER BY in the statement makes the joined text comparable; an empty string stands
        // for no rows.
        EXPECT_EQ(ids.join(u','), QLatin1String(c.ids))
            << c.negation << c.day.toString().toStdString();
    }
}

}  // namespace
}  // namespace dialecttest
