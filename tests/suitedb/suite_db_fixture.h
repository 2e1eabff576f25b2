#pragma once
// A fresh embedded suite database with the schema, per test.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"

#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SuiteDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the hand-made fixture (tests/suitedb/fixture.sql).
    void loadFixture();
    // Opens (or executes) sql on "Data_Base", binding the named values that
    // the statement has.
    std::unique_ptr<db::Query> run(const QString& sql, const QVariantMap& params, bool open = true);
    std::vector<QVariantMap> rows(const QString& sql, const QVariantMap& params = {});
    double number(const QString& sql, const QVariantMap& params = {});
    void generate(const QDate& day, double company, double grouped, const QString& kind);

    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    testsupport::ScratchDatabase dir;
    std::unique_ptr<db::Connection> conn;
    db::Database database;
};
