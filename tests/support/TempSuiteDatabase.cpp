/*
 * Builds a logged-in session in a fixed order: folder, catalog, database, connection, schema, demo
 * data, login and company. The login comes after the demo data because that brings the users. A
 * further session logs in but sets no company here.
 */
#include "tests/support/TempSuiteDatabase.h"

#include "platform/db/Location.h"

#include <stdexcept>

TempSuiteDatabase::TempSuiteDatabase(const Options& o) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    suitedb::registerCatalog();
    db::createDatabase(dir_.path());
    conn_ = db::openConnection(dir_.path());
    suitedb::initSchema(*conn_);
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
