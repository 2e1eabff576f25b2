#pragma once
// A throw-away embedded database and helpers that run Oracle-dialect text on
// it through the backend, the way the session layer does.

#include "platform/db/Catalog.h"
#include "platform/db/Location.h"
#include "platform/db/sqlite/Embedded.h"

#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dialecttest {

struct Result {
    QStringList names;
    std::vector<QVariantList> rows;
};

class DialectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db::createDatabase(dir.path());
        conn = db::openConnection(dir.path());
    }
    void TearDown() override { conn.reset(); }

    db::Backend& backend() { return conn->backend(); }

    // All rows and the column names of a query; parameters by name.
    Result run(const QString& sql, const QVariantMap& params = {}) {
        auto stmt = backend().prepare(sql);
        for (int i = 0; i < stmt->paramNames().size(); ++i)
            stmt->bind(i, params.value(stmt->paramNames()[i]), db::ParamType::Unknown);
        Result r;
        while (stmt->next()) {
            QVariantList row;
            for (int c = 0; c < stmt->columnCount(); ++c) row << stmt->value(c);
            r.rows.push_back(row);
        }
        for (int c = 0; c < stmt->columnCount(); ++c) r.names << stmt->column(c).name;
        return r;
    }
    int exec(const QString& sql, const QVariantMap& params = {}) {
        return conn->execute(sql, params);
    }
    db::Value scalar(const QString& sql, const QVariantMap& params = {}) {
        return conn->scalar(sql, params);
    }
    int count(const QString& table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The db::Error text of running sql, or "" when it runs.
    QString errorOf(const QString& sql, const QVariantMap& params = {}) {
        try {
            run(sql, params);
        } catch (const db::Error& e) {
            return e.text();
        }
        return {};
    }

    testsupport::ScratchDatabase dir;
    std::unique_ptr<db::Connection> conn;
};

}  // namespace dialecttest
