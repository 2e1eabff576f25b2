// The bulletins of a day whose midnight the local clock skipped (Brazil's
// summer time began at midnight until 2019): the package makes them from the
// day's purchases, and each prints the same in that zone as in one whose
// clock never changed.

#include "platform/db/Database.h"
#include "platform/format/WallClock.h"
#include "platform/textprint/PageGrid.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/FiscalModel.h"
#include "tests/support/LocalZone.h"
#include "tests/support/TempSuiteDatabase.h"

#include <gtest/gtest.h>

namespace {

const QDate kSkipped = testsupport::saoPauloSkippedDay();  // 23:59:59, then 01:00

TEST(SkippedMidnightBulletinTest, PrintsAsWhereTheClockNeverChanged) {
    testsupport::LocalZone brazil(testsupport::kSaoPaulo);
    ASSERT_TRUE(testsupport::clockSkipsMidnightOf(kSkipped));
    TempSuiteDatabase::Options options = TempSuiteDatabase::withBulletins();
    options.demo.until = kSkipped.addDays(1);
    TempSuiteDatabase suite(options);
    db::Database database;
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    database.Attach(&suite.connection());

    const std::vector<QVariantList> rows = suite.connection().select(
        "SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND "
        "TRUNC(DATA) = :DIA ORDER BY NUMERO",
        {{"DIA", format::wallClock(kSkipped)}});
    ASSERT_FALSE(rows.empty()) << "no bulletin made for the day";
    double heads = 0;
    for (const QVariantList& row : rows) {
        const printing::BulletinKey key = printing::bulletinKey(row.at(0).toDouble(), 1);
        SCOPED_TRACE(row.at(0).toString().toStdString());
        EXPECT_EQ(key.day, kSkipped);
        const printing::BulletinFiscalModel inBrazil = printing::loadBulletinModel(key);
        heads += inBrazil.upperTotals().heads + inBrazil.lowerTotals().heads;
        const QString printed = textprint::gridDump(printing::textDocumentOf(inBrazil));
        testsupport::LocalZone utc("UTC");
        EXPECT_EQ(printed, textprint::gridDump(printing::textDocumentOf(
                               printing::loadBulletinModel(printing::bulletinKey(key.id, 1)))));
    }
    EXPECT_GT(heads, 0) << "the day's purchases are missing";
    database.Detach();
}

}  // namespace
