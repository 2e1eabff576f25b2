/*
 * Gives each test its own database and short ways to run SQL on it. SetUp creates the database and
 * attaches it under the name that run puts on its queries, so it must pass before any helper is
 * called. Rows, number and generate all go through run, which binds the values and opens or
 * executes the statement.
 */
#include "suite_db_fixture.h"

#include "bulletin/BoletimAbateStatements.h"

void SuiteDbTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    conn = testsupport::createSuiteDatabase(dir.path());
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    database.Attach(conn.get());
}

void SuiteDbTest::TearDown() {
    database.Detach();
}

void SuiteDbTest::loadFixture() {
    testsupport::loadCraftedDay(*conn);
}

std::unique_ptr<db::Query> SuiteDbTest::run(const QString& sql, const QVariantMap& params,
                                            bool open) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql.split(QLatin1Char('\n')));
    for (auto it = params.begin(); it != params.end(); ++it) {
        db::Param* p = q->FindParam(it.key());
        // A value whose name the statement lacks is skipped, so one map can serve several
        // statements.
        if (!p) continue;
        const QVariant& v = it.value();
        // Only date-times and doubles are bound by type; an int 5 goes in as the text "5".
        if (v.typeId() == QMetaType::QDateTime)
            p->SetAsDateTime(v.toDateTime());
        else if (v.typeId() == QMetaType::Double)
            p->SetAsFloat(v.toDouble());
        else
            p->SetAsString(v.toString());
    }
    if (open)
        q->Open();
    else
        q->ExecSQL();
    return q;
}

std::vector<QVariantMap> SuiteDbTest::rows(const QString& sql, const QVariantMap& params) {
    auto q = run(sql, params);
    std::vector<QVariantMap> out;
    for (q->First(); !q->Eof(); q->Next()) {
        QVariantMap r;
        // Keys are upper-cased, so look columns up that way; of two columns with the same name the
        // later one stays.
        for (int i = 0; i < q->FieldCount(); ++i)
            r.insert(q->Fields(i).FieldName().toUpper(), q->Fields(i).Value());
        out.push_back(r);
    }
    return out;
}

double SuiteDbTest::number(const QString& sql, const QVariantMap& params) {
    auto q = run(sql, params);
    // No row also gives 0, so a test can't tell it from a stored zero.
    return q->Eof() ? 0 : q->Fields(0).AsFloat();
}

void SuiteDbTest::generate(const QDate& d, double company, double grouped, const QString& kind) {
    run(bulletin::generateSql().join('\n'),
        {{"DATA", QDateTime(d, QTime(0, 0))},
         {"EMPRESA", company},
         {"GERAR_AGRUPADO_GRUPO_ESPECIE", grouped},
         {"TIPO_ABATE", kind}},
        false);
}
