// Bulletin printout figures on the demo data (30 days, two companies):
//  - one bulletin in each form from the database to PDF: the graphical
//    bulletin (both pages of the full form, its stored lines already made)
//    and the text form (sheet and movement page);
//  - a 240-row text printout to ESC/P bytes, queries included: a day's
//    purchases with certificates added until its two blocks hold 240 rows.
// Prints the median milliseconds of 7 runs with the lowest and highest.

#include "bench/BenchTiming.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/TextFormPrinter.h"
#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PagePainter.h"
#include "platform/textprint/TextPrinter.h"
#include "suitedb/SuiteDb.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

bench::Spread timed(const std::function<void()>& run) {
    return bench::timesMs(7, run);
}

// The company 1 own-slaughter bulletin with the most heads.
double busiestBulletin(db::Connection& conn) {
    return conn
        .scalar(
            "SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 "
            "AND TIPO_ABATE = 'P' AND ID_GRUPO_ESPECIE = 1 ORDER BY DATA DESC",
            {})
        .toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    suitedb::registerCatalog();
    db::createDatabase(dir.path());
    auto conn = db::openConnection(dir.path());
    suitedb::initSchema(*conn);
    suitedb::DemoOptions demo;
    demo.days = 30;
    suitedb::generateDemo(*conn, demo);
    suitedb::login(*conn, suitedb::kDemoClerk);
    conn->execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"), {});
    db::Database database;
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    database.Attach(conn.get());

    const double id = busiestBulletin(*conn);
    const printing::BulletinKey key = printing::bulletinKey(id, 1);
    printing::loadBulletinModel(key);  // the lines exist from here on
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));

    std::printf("bulletin_bench: demo data, 30 days (median of 7 runs, lowest-highest)\n");
    printing::BulletinReports reports;
    int pages = 0;
    const bench::Spread graphical = timed([&] {
        reports.prepare(printing::loadBulletinModel(key));
        const report::Document d = report::layout(reports.chosen());
        pages = d.PageCount();
        report::writePdf(d, pdf);
    });
    bench::printSpread("graphical bulletin, database to PDF", graphical);
    std::printf("%-52s %d pages\n", "", pages);
    const bench::Spread text = timed([&] {
        const textprint::Document d = printing::textDocumentOf(printing::loadBulletinModel(key));
        pages = int(d.pages.size());
        textprint::writePdf(d, pdf);
    });
    bench::printSpread("text bulletin, database to PDF", text);
    std::printf("%-52s %d pages\n", "", pages);

    // Fill the day's blocks to 240 rows with certificates.
    const int purchases = [&] {
        const textprint::Document d = printing::textDocumentOf(printing::loadBulletinModel(key));
        int rows = 0;
        for (const textprint::Page& p : d.pages)
            for (const textprint::Write& w : p.writes)
                if (w.coluna == 7 && w.linha > 28) ++rows;  // the kind of cattle of a purchase
        return rows;
    }();
    double next = conn->scalar(
                          "SELECT NVL(MAX(ID_BOLETIM_ABATE_CERTIFICADO), 0) + 1 FROM "
                          "KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
                          {})
                      .toDouble();
    for (int i = purchases; i < 240; ++i)
        conn->execute(
            "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO VALUES (:K, :B, :N, 'SP', "
            "12.34, :T)",
            {{"K", next++}, {"B", id}, {"N", QString::number(5000 + i)}, {"T", double(i % 2)}});
    QByteArray bytes;
    const bench::Spread escp = timed([&] {
        const textprint::Document d = printing::textDocumentOf(printing::loadBulletinModel(key));
        pages = int(d.pages.size());
        bytes = textprint::escpBytes(d);
    });
    bench::printSpread("240-row text printout to ESC/P", escp);
    std::printf("%-52s %d purchases + %d certificates, %d pages, %lld bytes\n", "", purchases,
                240 - purchases, pages, static_cast<long long>(bytes.size()));
    database.Detach();
    return 0;
}
