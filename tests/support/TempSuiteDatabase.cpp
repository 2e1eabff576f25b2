/*
 * Builds a suite database that is ready for use: createSuiteDatabase registers the catalog,
 * creates the database and puts the schema in it, and the TempSuiteDatabase constructor then adds
 * demo data, logs in and sets the company. Sessions from openAnother share the path and log in,
 * but set no company.
 */
#include "tests/support/TempSuiteDatabase.h"

#include "platform/db/Location.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

std::unique_ptr<db::Connection> createSuiteDatabase(const QString& path) {
    suitedb::registerCatalog();
    db::createDatabase(path);
    auto conn = db::openConnection(path);
    suitedb::initSchema(*conn);
    return conn;
}

void loadCraftedDay(db::Connection& conn) {
    QFile file(QStringLiteral(KORVA_CRAFTED_DAY));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " KORVA_CRAFTED_DAY);
    // One statement a line, each ended by ';'; "--" lines are comments.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString s = line.trimmed();
        if (s.isEmpty() || s.startsWith(QLatin1String("--"))) continue;
        // Cuts the last character off unseen, so each line has to end with its ';' and nothing
        // after it but blanks.
        conn.execute(s.left(s.size() - 1));
    }
}

}  // namespace testsupport

TempSuiteDatabase::TempSuiteDatabase(const Options& o) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    conn_ = testsupport::createSuiteDatabase(dir_.path());
    suitedb::generateDemo(*conn_, o.demo);
    suitedb::login(*conn_, o.user);
    conn_->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:E); END;", {{"E", o.company}});
}

std::unique_ptr<db::Connection> TempSuiteDatabase::openAnother(const QString& user) {
    auto c = db::openConnection(dir_.path());
    suitedb::login(*c, user);
    return c;
}

void TempSuiteDatabase::setClockOffsetDays(double days) {
    conn_->setSessionValue("CLOCK_OFFSET_DAYS", days);
}
