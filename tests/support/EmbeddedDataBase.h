#pragma once
// A new database (a folder, or a server database on a server test run,
// see ScratchDatabase), with the module's connection
// "Data_Base" attached to it: the start of every database test fixture.

#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/Query.h"

#include "tests/support/ScratchDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

struct EmbeddedDataBase {
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;  // detach it before the connection goes
};

// A new connection to the database at dir, attached as "Data_Base".
inline EmbeddedDataBase openEmbeddedDataBase(const QString& dir) {
    EmbeddedDataBase e;
    e.connection = db::openConnection(dir);
    e.database = std::make_unique<db::Database>();
    e.database->SetDatabaseName(QStringLiteral("Data_Base"));
    e.database->Attach(e.connection.get());
    return e;
}

inline EmbeddedDataBase createEmbeddedDataBase(const QString& dir) {
    db::createDatabase(dir);
    return openEmbeddedDataBase(dir);
}

// A test on an empty database of its own with "Data_Base" attached. A
// fixture that fills it calls SetUp first (ASSERT_NO_FATAL_FAILURE).
class EmbeddedDataBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        attach(createEmbeddedDataBase(dir.path()));
    }
    void TearDown() override {
        database.reset();
        conn.reset();
    }

    // Runs sql on the connection itself, past the session layer's queries.
    int exec(const QString& sql, const QVariantMap& params = {}) {
        return conn->execute(sql, params);
    }
    // A query on "Data_Base" holding sql, not yet open.
    static std::unique_ptr<db::Query> query(const QString& sql) {
        auto q = std::make_unique<db::Query>();
        q->DatabaseName = QStringLiteral("Data_Base");
        q->SetSQL(sql);
        return q;
    }
    // A new session on the same database in place of the first, for settings
    // of the database that only new sessions take.
    void reconnect() {
        database.reset();
        conn.reset();
        attach(openEmbeddedDataBase(dir.path()));
    }

    ScratchDatabase dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Database> database;

private:
    void attach(EmbeddedDataBase e) {
        conn = std::move(e.connection);
        database = std::move(e.database);
    }
};

}  // namespace testsupport
