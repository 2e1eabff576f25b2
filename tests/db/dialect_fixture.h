#pragma once
// A throw-away embedded database and helpers that run Oracle-dialect text on
// it through the backend, the way the session layer does.

#include "platform/db/Catalog.h"
#include "platform/db/Location.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Embedded.h"

#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace dialecttest {

// The name of a case of a table of statements, made of its text, so that a
// run can leave out a case by name ("Table/DateFidelityTest.AnswersAsOracle/
// TO_CHAR_DATE_2026_12_15_IW"): letters and digits as written, the
// operators, quotes and grouping parentheses as words, anything else a
// single "_".
inline std::string caseName(const char* sql) {
    static const std::pair<char, const char*> words[] = {
        {'+', "plus"}, {'-', "minus"}, {'*', "times"}, {'/', "over"}, {'|', "bar"}, {'=', "eq"},
        {'<', "lt"},   {'>', "gt"},    {'%', "pct"},   {'.', "dot"},  {'\'', "q"}};
    std::string name;
    auto separate = [&] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    for (const char* c = sql; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u < 128 && std::isalnum(u)) {
            name += *c;
            continue;
        }
        // A parenthesis that groups (not one of a call) is a word too.
        const bool grouping =
            *c == '(' && (c == sql || !std::isalnum(static_cast<unsigned char>(c[-1])));
        separate();
        if (grouping) name += "p_";
        for (const auto& [symbol, word] : words) {
            if (*c == symbol) {
                name += word;
                name += '_';
            }
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "only_symbols" : name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case by its statement.
struct NamedBySql {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.sql);
    }
};

struct Result {
    QStringList names;
    std::vector<QVariantList> rows;
};

// Expected values of the tables of cases: a number, a text, a date, SQL null.
inline QVariant n(double d) {
    return d;
}
inline QVariant s(const char* t) {
    return QString::fromUtf8(t);
}
inline QVariant day(int y, int m, int d, int h = 0, int mi = 0, int sec = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, sec));
}
inline const QVariant null;

// One value as Oracle gives it: null, or the same type and value; a NUMBER
// exactly (it is decimal), any other value by its text.
inline void expectOracleValue(const QVariant& got, const QVariant& expected) {
    if (!expected.isValid()) {
        EXPECT_TRUE(db::isNull(got)) << got.toString().toStdString();
        return;
    }
    ASSERT_FALSE(db::isNull(got));
    ASSERT_EQ(got.metaType(), expected.metaType()) << got.toString().toStdString();
    if (expected.metaType().id() == QMetaType::Double)
        EXPECT_EQ(got.toDouble(), expected.toDouble());
    else
        EXPECT_EQ(got.toString().toStdString(), expected.toString().toStdString());
}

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
