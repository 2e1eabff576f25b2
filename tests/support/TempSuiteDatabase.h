#pragma once
// A throw-away embedded suite database for tests: a temporary directory with
// the schema (and optionally demo data), one connection logged in; and the
// pieces the suite database fixtures start from.

#include "platform/db/Connection.h"
#include "suitedb/SuiteDb.h"

#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A new suite database at path (see ScratchDatabase) with the schema and no
// rows, and a connection to it.
std::unique_ptr<db::Connection> createSuiteDatabase(const QString& path);

// Runs tests/suitedb/fixture.sql on conn: the slaughter day 10/03/2026 of
// company 1 (SP) whose figures are worked out by hand in the file.
void loadCraftedDay(db::Connection& conn);

}  // namespace testsupport

class TempSuiteDatabase {
public:
    struct Options {
        // Demo data always comes (it holds the users); one day by default.
        suitedb::DemoOptions demo = smallDemo();
        QString user = suitedb::kDemoClerk;
        double company = 1;
    };
    static suitedb::DemoOptions smallDemo() {
        suitedb::DemoOptions d;
        d.days = 1;
        d.generateBulletins = false;
        return d;
    }
    // Three demo days up to 10/03/2024 with their bulletins generated.
    static Options withBulletins() {
        Options o;
        o.demo.days = 3;
        o.demo.until = QDate(2024, 3, 10);
        o.demo.generateBulletins = true;
        return o;
    }
    TempSuiteDatabase() : TempSuiteDatabase(Options{}) {}
    explicit TempSuiteDatabase(const Options& options);

    QString path() const { return dir_.path(); }
    const testsupport::ScratchDatabase& scratch() const { return dir_; }
    db::Connection& connection() { return *conn_; }
    // A second, independent session on the same files.
    std::unique_ptr<db::Connection> openAnother(const QString& user = suitedb::kDemoClerk);

    // Sets the server clock's distance from the local clock.
    void setClockOffsetDays(double days);

private:
    testsupport::ScratchDatabase dir_;
    std::unique_ptr<db::Connection> conn_;
};
