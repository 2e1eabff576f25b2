#pragma once
// A throw-away embedded suite database for tests: a temporary directory with
// the schema (and optionally demo data), one connection logged in.

#include "platform/db/Connection.h"
#include "suitedb/SuiteDb.h"

#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <memory>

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
