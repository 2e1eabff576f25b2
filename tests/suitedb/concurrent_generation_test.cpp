// Eight clerks press "&Gerar" for the same days and company at once, each on
// a session of its own: every bulletin comes out once, and the company's
// numbers run on without a gap or a repeat.

#include "bulletin/BoletimAbateStatements.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

const QString kGenerate = bulletin::generateSql().join('\n');

TEST(ConcurrentGenerationTest, EightClerksLeaveOneSetOfBulletins) {
    if (!testsupport::ScratchDatabase::onServer())
        GTEST_SKIP() << "the embedded files serve one desk; this is the server's case";
    TempSuiteDatabase::Options options;
    options.demo.days = 4;
    TempSuiteDatabase suite(options);
    const QDate last = options.demo.until;

    constexpr int clerks = 8;
    std::vector<std::unique_ptr<db::Connection>> sessions;
    for (int c = 0; c < clerks; ++c) sessions.push_back(suite.openAnother());
    std::vector<QString> errors(clerks);
    std::vector<std::thread> threads;
    for (int c = 0; c < clerks; ++c)
        threads.emplace_back([&, c] {
            try {
                // Every clerk walks the days, some forwards, some backwards.
                for (int d = 0; d < options.demo.days; ++d) {
                    const int offset = c % 2 ? d : options.demo.days - 1 - d;
                    for (const char* kind : {"P", "T"})
                        sessions[c]->execute(
                            kGenerate, {{"DATA", QDateTime(last.addDays(-offset), QTime(0, 0))},
                                        {"EMPRESA", 1.0},
                                        {"GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                                        {"TIPO_ABATE", QString::fromLatin1(kind)}});
                }
            } catch (const db::Error& e) {
                errors[c] = e.text();
            }
        });
    for (std::thread& t : threads) t.join();
    for (int c = 0; c < clerks; ++c) EXPECT_EQ(errors[c], QString()) << "clerk " << c;

    db::Connection& conn = suite.connection();
    const auto rows = conn.select(QStringLiteral(
        "SELECT ANO, NUMERO, DATA, ID_GRUPO_ESPECIE, TIPO_ABATE FROM KORVA_PEC.BOLETIM_ABATE "
        "WHERE CODIGO_EMPRESA = 1 ORDER BY ANO, NUMERO"));
    ASSERT_FALSE(rows.empty());
    // One bulletin per day, group and kind: the count equals the distinct count.
    const double distinct =
        conn
            .scalar(QStringLiteral(
                "SELECT COUNT(*) FROM (SELECT DISTINCT DATA, ID_GRUPO_ESPECIE, TIPO_ABATE FROM "
                "KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1)"))
            .toDouble();
    EXPECT_EQ(double(rows.size()), distinct);
    // Within each year the numbers are 1, 2, 3, ...
    double year = -1, expected = 0;
    for (const QVariantList& r : rows) {
        if (r[0].toDouble() != year) {
            year = r[0].toDouble();
            expected = 0;
        }
        EXPECT_EQ(r[1].toDouble(), ++expected) << "year " << year;
    }
    // And the same calls once more change nothing.
    const auto before = rows.size();
    conn.execute(kGenerate, {{"DATA", QDateTime(last, QTime(0, 0))},
                             {"EMPRESA", 1.0},
                             {"GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                             {"TIPO_ABATE", QStringLiteral("P")}});
    EXPECT_EQ(
        conn.scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1"))
            .toDouble(),
        double(before));
}

}  // namespace
