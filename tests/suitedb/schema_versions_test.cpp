// Schema versions: a new database is current, an older one is refused until
// upgraded, and the upgrade keeps every row in one transaction. Version 1 is
// built from the schema such a database recorded (schema-v1/, its files'
// own SQLite text), never by running an old program.

#include "suite_db_fixture.h"

#include "platform/db/sqlite/Embedded.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "printing/SlaughterDayQueries.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const char* const kTables[] = {
    "KORVA_PEC.BOLETIM_ABATE", "KORVA_MAT.NOTA_ENTRADA", "KORVA_PEC.ITEM_ESPECIE_NOTA",
    "KORVA_FIN.CIDADE",        "KORVA_PEC.ACERTO",       "USUARIO"};

}  // namespace

class SchemaVersionsTest : public SuiteDbTest {
protected:
    void SetUp() override {
        // The fixture's database is made by hand here: current or version 1.
        ASSERT_TRUE(dir.isValid());
        suitedb::registerCatalog();
        db::createDatabase(dir.path());
        conn = db::openConnection(dir.path());
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.Attach(conn.get());
    }

    bool embedded() const { return !conn->backend().isServer(); }

    // A version 1 database: on the embedded backend its files' recorded
    // schema; on the server the schema was the same, without the version.
    void makeVersion1() {
        if (!embedded()) {
            suitedb::initSchema(*conn);
            conn->execute(
                QStringLiteral("DELETE FROM KORVA_SETTINGS WHERE KEY = 'VERSAO_ESQUEMA'"));
            // The dialect function version 1 had: a date's text with its time.
            dir.runOnServer(QStringLiteral(
                "CREATE OR REPLACE FUNCTION KORVA_TEXT(d TIMESTAMP) RETURNS TEXT LANGUAGE sql "
                "IMMUTABLE AS $$ SELECT CASE WHEN d = date_trunc('day', d) THEN "
                "to_char(d, 'DD/MM/YYYY') ELSE to_char(d, 'DD/MM/YYYY HH24:MI:SS') END $$"));
            // Nor had it the comparison of a text with a number.
            dir.runOnServer(
                QStringLiteral("DROP OPERATOR = (TEXT, NUMERIC); DROP OPERATOR = (NUMERIC, TEXT)"));
            return;
        }
        auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(conn->backend());
        static const QRegularExpression object(
            QStringLiteral("^CREATE (TABLE|INDEX|UNIQUE INDEX|TRIGGER) "));
        QStringList files{QStringLiteral("suite")};
        files += db::sqlite::schemaFiles();
        backend.begin();
        for (const QString& file : files) {
            QFile script(QStringLiteral(SUITEDB_TEST_DIR "/schema-v1/%1.sql").arg(file));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << file.toStdString();
            QString statement;
            for (const QString& line : QString::fromUtf8(script.readAll()).split(u'\n')) {
                statement += line + u'\n';
                if (!sqlite3_complete(statement.toUtf8().constData())) continue;
                if (file != QLatin1String("suite"))  // the attached file names the object
                    statement.replace(object, QStringLiteral("CREATE \\1 \"%1\".").arg(file));
                backend.exec(statement);
                statement.clear();
            }
        }
        backend.commit();
    }

    std::map<QString, double> rowCounts() {
        std::map<QString, double> counts;
        for (const char* table : kTables)
            counts[QLatin1String(table)] =
                number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        return counts;
    }

    // On the embedded backend: the integrity check is clean with the dialect
    // loaded and in the plain sqlite3 shell alike, and the day's purchases
    // are read through a day index.
    void expectSoundFiles() {
        if (!embedded()) return;
        EXPECT_EQ(db::sqlite::checkIntegrity(*conn), QStringList());
        for (const QString& answer : plainIntegrityCheck()) {
            SCOPED_TRACE(answer.toStdString());
            EXPECT_TRUE(answer.endsWith(QLatin1String(": ok")));
        }
        auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(conn->backend());
        const QString day = backend.planFor(printing::mesmaUfSql().join('\n')).sql.sql;
        sqlite3_stmt* plan = backend.prepareRaw(QStringLiteral("EXPLAIN QUERY PLAN ") + day);
        QStringList steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        EXPECT_TRUE(steps.join(u'\n').contains(QLatin1String("USING INDEX IX_NOTA_ENTRADA_")))
            << steps.join(u'\n').toStdString();
    }

    // What the sqlite3 shell says of each file, without the dialect loaded.
    QStringList plainIntegrityCheck() {
        QStringList answers;
        QStringList files{QStringLiteral("suite")};
        files += db::sqlite::schemaFiles();
        for (const QString& file : files) {
            sqlite3* raw = nullptr;
            const QByteArray path = QFile::encodeName(dir.path() + u'/' + file + ".db");
            EXPECT_EQ(sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
                      SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            QString answer;
            if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                answer =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            else
                answer = QString::fromUtf8(sqlite3_errmsg(raw));
            sqlite3_finalize(stmt);
            sqlite3_close(raw);
            answers << file + QStringLiteral(": ") + answer;
        }
        return answers;
    }
};

TEST_F(SchemaVersionsTest, ANewDatabaseIsCurrentAndStandardToolsReadItAsItIs) {
    suitedb::initSchema(*conn);
    loadFixture();
    EXPECT_EQ(suitedb::schemaVersion(*conn), suitedb::kSchemaVersion);
    EXPECT_NO_THROW(suitedb::requireCurrentSchema(*conn, dir.path()));
    EXPECT_EQ(suitedb::upgradeSchema(*conn, {}), 0);
    expectSoundFiles();
}

TEST_F(SchemaVersionsTest, AnOlderDatabaseIsRefusedUntilUpgradedAndKeepsEveryRow) {
    makeVersion1();
    loadFixture();
    ASSERT_EQ(suitedb::schemaVersion(*conn), 1);
    try {
        suitedb::requireCurrentSchema(*conn, dir.path());
        ADD_FAILURE() << "a version 1 database was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("korva-db upgrade ") + dir.path()))
            << e.text().toStdString();
    }
    const auto before = rowCounts();
    if (embedded()) {  // the recorded version 1: the shell's trunc reads its day index wrong
        EXPECT_TRUE(
            plainIntegrityCheck().join(u'\n').contains(QLatin1String("missing from index")));
    }

    QStringList told;
    const int steps = suitedb::kSchemaVersion - 1;
    EXPECT_EQ(suitedb::upgradeSchema(*conn, [&](const QString& step) { told << step; }), steps);
    EXPECT_EQ(told.size(), steps);
    EXPECT_EQ(suitedb::schemaVersion(*conn), suitedb::kSchemaVersion);
    EXPECT_NO_THROW(suitedb::requireCurrentSchema(*conn, dir.path()));
    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(suitedb::upgradeSchema(*conn, {}), 0);  // once is enough

    // The day's purchases are found through the day indexes made again, and
    // the column checks still refuse what the columns do not hold.
    const QVariantMap p{{"TIPO_ABATE", "P"},        {"UF", "SP"},
                        {"DATA", day(2026, 3, 10)}, {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 0.0},
                        {"ESPECIE", 0.0},           {"CODIGO_EMPRESA", 1.0}};
    EXPECT_EQ(rows(printing::mesmaUfSql().join('\n'), p).size(), 2u);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT 'x' || TO_DATE('14/12/2026 10:30', "
                                          "'DD/MM/YYYY HH24:MI') FROM DUAL"))
                  .toString(),
              QStringLiteral("x14/12/2026"));
    if (!embedded()) {  // a text column beside a number is read as a number
        EXPECT_NO_THROW(conn->scalar(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SERIE = 1")));
    }
    try {
        conn->execute(QStringLiteral("UPDATE KORVA_MAT.NOTA_ENTRADA SET SERIE = 'ABCDE'"));
        ADD_FAILURE() << "a text longer than its column was stored";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("12899")) ||
                    e.text().contains(QLatin1String("too long")))
            << e.text().toStdString();
    }
    expectSoundFiles();
}

// Version 3 had the day indexes on the dialect's own TRUNC, a function the
// sqlite3 shell does not know; the upgrade makes them of SQLite's own.
TEST_F(SchemaVersionsTest, AVersion3DatabaseGetsDayIndexesTheShellReads) {
    suitedb::initSchema(*conn);
    loadFixture();
    if (embedded()) {
        auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(conn->backend());
        for (const char* index : {"IX_NOTA_ENTRADA_DIA", "IX_NOTA_ENTRADA_EMPRESA"})
            backend.exec(QStringLiteral("DROP INDEX KORVA_MAT.%1").arg(QLatin1String(index)));
        backend.exec(
            QStringLiteral("CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_DIA ON NOTA_ENTRADA "
                           "(KORVA_TRUNC(DATA_EMISSAO))"));
        backend.exec(
            QStringLiteral("CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_EMPRESA ON "
                           "NOTA_ENTRADA (CODIGO_EMPRESA, KORVA_TRUNC(DATA_EMISSAO))"));
        EXPECT_TRUE(plainIntegrityCheck().join(u'\n').contains(
            QLatin1String("unknown function: KORVA_TRUNC")));
    }
    conn->execute(
        QStringLiteral("UPDATE KORVA_SETTINGS SET VALUE = '3' WHERE KEY = 'VERSAO_ESQUEMA'"));
    ASSERT_EQ(suitedb::schemaVersion(*conn), 3);
    const auto before = rowCounts();
    EXPECT_EQ(suitedb::upgradeSchema(*conn, {}), suitedb::kSchemaVersion - 3);
    EXPECT_EQ(suitedb::schemaVersion(*conn), suitedb::kSchemaVersion);
    EXPECT_EQ(rowCounts(), before);
    expectSoundFiles();
}

// A version 7 server database has the dialect's functions of its time: the
// upgrade brings the server's ones up to this program's (NVL2 of a text).
TEST_F(SchemaVersionsTest, AVersion7DatabaseGetsTheDialectFunctionsOfThisProgram) {
    suitedb::initSchema(*conn);
    if (!embedded())
        conn->execute(QStringLiteral("DROP FUNCTION NVL2(TEXT, ANYCOMPATIBLE, ANYCOMPATIBLE)"));
    conn->execute(
        QStringLiteral("UPDATE KORVA_SETTINGS SET VALUE = '7' WHERE KEY = 'VERSAO_ESQUEMA'"));
    EXPECT_EQ(suitedb::upgradeSchema(*conn, {}), suitedb::kSchemaVersion - 7);
    EXPECT_EQ(conn->select(QStringLiteral("SELECT NVL2('x', 1, 2) FROM DUAL")).at(0).at(0),
              QVariant(1.0));
}

// A database made but never filled with the suite's tables is not an old
// one: the tools name the command that fills it, and upgrade changes nothing.
TEST_F(SchemaVersionsTest, ADatabaseWithoutTheSuitesTablesIsSentToInit) {
    const auto errorOf = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const db::Error& e) {
            return e.text();
        }
        return QString();
    };
    const QString refusal = errorOf([&] { suitedb::requireCurrentSchema(*conn, dir.path()); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("não tem as tabelas da suíte")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("korva-db init %1").arg(dir.path())))
        << refusal.toStdString();
    const QString upgrade = errorOf([&] { suitedb::upgradeSchema(*conn, {}); });
    EXPECT_TRUE(upgrade.contains(QLatin1String("nada foi mudado"))) << upgrade.toStdString();
    EXPECT_TRUE(db::isNull(conn->scalar(
        QStringLiteral("SELECT VALUE FROM KORVA_SETTINGS WHERE KEY = 'VERSAO_ESQUEMA'"))));
}

// A step that fails leaves the database as it was: version, tables, rows.
TEST_F(SchemaVersionsTest, AFailedUpgradeChangesNothing) {
    makeVersion1();
    loadFixture();
    if (embedded()) {
        // A leftover object with the name the step gives a check trigger.
        dynamic_cast<db::sqlite::SqliteBackend&>(conn->backend())
            .exec(QStringLiteral("CREATE TRIGGER \"KORVA_MAT\".\"KORVA_CHECK_NOTA_ENTRADA_I\" "
                                 "AFTER DELETE ON NOTA_ENTRADA BEGIN SELECT 1; END"));
    } else {
        // The server refuses to record the new version, the step's last write.
        dir.runOnServer(
            QStringLiteral("CREATE FUNCTION refuse_setting() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'gravação recusada'; END$$; "
                           "CREATE TRIGGER refuse_setting BEFORE INSERT ON public.korva_settings "
                           "FOR EACH ROW EXECUTE FUNCTION refuse_setting()"));
    }
    const auto before = rowCounts();
    EXPECT_THROW(suitedb::upgradeSchema(*conn, {}), db::Error);
    EXPECT_EQ(suitedb::schemaVersion(*conn), 1);
    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA "
                                    "WHERE TRUNC(DATA_EMISSAO) = :D"),
                     {{"D", day(2026, 3, 10)}}),
              number(QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA "
                                    "WHERE DATA_EMISSAO >= :D AND DATA_EMISSAO < :D + 1"),
                     {{"D", day(2026, 3, 10)}}));
    // Reopened, the files still hold the old tables with their checks.
    database.Detach();
    conn.reset();
    conn = db::openConnection(dir.path());
    database.Attach(conn.get());
    EXPECT_EQ(suitedb::schemaVersion(*conn), 1);
    EXPECT_GT(
        conn->scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA")).toDouble(), 0);
}
