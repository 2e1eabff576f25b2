// A clerk's process for the tests of several processes on one embedded
// database:
//
//   crash_clerk DIR draw N            prints N values of KORVA_PEC.SQ_BOLETIM_ABATE, one a line
//   crash_clerk DIR generate C DAYS   generates both kinds on the last DAYS days of the demo
//                                     (up to 15/12/2026), forwards for odd C, backwards else
//
// Each waits for a line on its standard input before it starts, so that the
// test can let all of them go at once.

#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool draw = argc == 4 && std::strcmp(argv[2], "draw") == 0;
    const bool generate = argc == 5 && std::strcmp(argv[2], "generate") == 0;
    if (!draw && !generate) {
        std::fprintf(stderr, "uso: crash_clerk PASTA draw N | crash_clerk PASTA generate C DIAS\n");
        return 2;
    }
    try {
        suitedb::registerCatalog();
        auto conn = db::openConnection(QString::fromLocal8Bit(argv[1]));
        suitedb::login(*conn, suitedb::kDemoClerk);
        char line[8];
        if (!std::fgets(line, sizeof line, stdin)) return 2;
        if (draw) {
            for (int i = 0, n = std::atoi(argv[3]); i < n; ++i)
                std::printf(
                    "%.0f\n",
                    conn->scalar("SELECT KORVA_PEC.SQ_BOLETIM_ABATE.NEXTVAL FROM DUAL").toDouble());
            return 0;
        }
        const int clerk = std::atoi(argv[3]), days = std::atoi(argv[4]);
        const QDate last(2026, 12, 15);
        for (int d = 0; d < days; ++d) {
            const int offset = clerk % 2 ? d : days - 1 - d;
            for (const char* kind : {"P", "T"})
                conn->execute(
                    "BEGIN KORVA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, 1, 1, :TIPO); "
                    "COMMIT; END;",
                    {{"DATA", QDateTime(last.addDays(-offset), QTime(0, 0))},
                     {"TIPO", QString::fromLatin1(kind)}});
        }
        return 0;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "crash_clerk: %s\n", qPrintable(e.text()));
        return 1;
    }
}
