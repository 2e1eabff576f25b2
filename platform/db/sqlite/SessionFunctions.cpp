#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/SqliteValues.h"

namespace db::sqlite {

namespace {

SqliteBackend& backendOf(sqlite3_context* ctx) {
    return *static_cast<SqliteBackend*>(sqlite3_user_data(ctx));
}

// Runs body; an exception becomes the SQL error of the call and is kept so
// that the failing step rethrows it unchanged.
template <typename F>
void guarded(sqlite3_context* ctx, SqliteBackend& backend, F&& body) {
    try {
        body();
    } catch (const Error& e) {
        backend.keepException(std::current_exception());
        sqlite3_result_error(ctx, e.text().toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        backend.keepException(std::current_exception());
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

QString textArg(sqlite3_value* v) {
    return argumentValue(v).toString();
}

// One row, one column of SQLite text with text parameters.
Value rawScalar(SqliteBackend& backend, const char* sql, const QStringList& args) {
    sqlite3_stmt* stmt = backend.prepareRaw(QString::fromLatin1(sql));
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text16(stmt, i + 1, args[i].constData(), int(args[i].size() * 2),
                            SQLITE_TRANSIENT);
    Value v;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) v = columnValue(stmt, 0, ColumnInfo{});
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) backend.fail();
    return v;
}

// The stored name of a sequence as written: exact, else (unqualified) the one
// sequence of that name in any schema, else (qualified) the unqualified name.
QString findSequence(SqliteBackend& backend, const QString& name) {
    if (!isNull(rawScalar(backend, "SELECT NAME FROM main.KORVA_SEQUENCE WHERE NAME = ?1", {name})))
        return name;
    if (!name.contains(u'.')) {
        const Value count = rawScalar(
            backend, "SELECT COUNT(*) FROM main.KORVA_SEQUENCE WHERE NAME LIKE '%.' || ?1", {name});
        if (count.toInt() == 1)
            return rawScalar(backend,
                             "SELECT NAME FROM main.KORVA_SEQUENCE WHERE NAME LIKE '%.' || ?1",
                             {name})
                .toString();
    } else {
        const QString last = name.section(u'.', -1);
        if (!isNull(
                rawScalar(backend, "SELECT NAME FROM main.KORVA_SEQUENCE WHERE NAME = ?1", {last})))
            return last;
    }
    throw Error(QStringLiteral("ORA-02289: sequence does not exist"));
}

void nextVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    SqliteBackend& backend = backendOf(ctx);
    guarded(ctx, backend, [&] {
        const QString asWritten = textArg(argv[0]).toUpper();
        const QString name = findSequence(backend, asWritten);
        const qint64 value = qint64(
            rawScalar(backend, "SELECT NEXT_VALUE FROM main.KORVA_SEQUENCE WHERE NAME = ?1", {name})
                .toDouble());
        rawScalar(backend,
                  "UPDATE main.KORVA_SEQUENCE SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY "
                  "WHERE NAME = ?1",
                  {name});
        backend.sequenceValues().insert(name, value);
        backend.sequenceValues().insert(asWritten, value);
        sqlite3_result_int64(ctx, value);
    });
}

void currVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    SqliteBackend& backend = backendOf(ctx);
    guarded(ctx, backend, [&] {
        const QString name = textArg(argv[0]).toUpper();
        auto it = backend.sequenceValues().constFind(name);
        if (it == backend.sequenceValues().constEnd())
            throw Error(
                QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                    .arg(name));
        sqlite3_result_int64(ctx, it.value());
    });
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    SqliteBackend& backend = backendOf(ctx);
    guarded(ctx, backend, [&] {
        const QDateTime now = QDateTime::currentDateTime();
        setResult(ctx, fromDays(toDays(now) + clockOffsetDays(backend)));
    });
}

struct CatalogCall {
    SqliteBackend* backend;
    QString name;
};

void catalogFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* call = static_cast<CatalogCall*>(sqlite3_user_data(ctx));
    guarded(ctx, *call->backend, [&] {
        const Catalog::FunctionEntry* f = Catalog::instance().function(call->name);
        if (!f)
            throw Error(
                QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(call->name));
        if (argc < f->minArgs || argc > f->maxArgs)
            throw Error(
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                    .arg(call->name));
        QVariantList args;
        for (int i = 0; i < argc; ++i) {
            Value v = argumentValue(argv[i]);
            // Dates travel as storage text inside SQLite; bodies get QDateTime.
            if (v.metaType().id() == QMetaType::QString) {
                const QDateTime t = fromStorageText(v.toString());
                if (t.isValid()) v = t;
            }
            args << v;
        }
        setResult(ctx, f->body(call->backend->connection(), args));
    });
}

}  // namespace

double clockOffsetDays(SqliteBackend& backend) {
    bool ok = false;
    const Value session = backend.connection().sessionValue(QStringLiteral("CLOCK_OFFSET_DAYS"));
    if (!isNull(session)) {
        const double d = session.toDouble(&ok);
        if (ok) return d;
    }
    const Value setting = rawScalar(
        backend, "SELECT VALUE FROM main.KORVA_SETTINGS WHERE KEY = 'clock_offset_days'", {});
    const double d = setting.toDouble(&ok);
    return ok ? d : 0.0;
}

void registerSessionFunctions(SqliteBackend& backend) {
    sqlite3* db = backend.handle();
    sqlite3_create_function_v2(db, nextValFunction, 1, SQLITE_UTF8, &backend, nextVal, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, currValFunction, 1, SQLITE_UTF8, &backend, currVal, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, sysdateFunction, 0, SQLITE_UTF8, &backend, sysdate, nullptr,
                               nullptr, nullptr);
}

void registerCatalogFunction(SqliteBackend& backend, const QString& qualifiedName) {
    auto* call = new CatalogCall{&backend, qualifiedName};
    const QByteArray name = catalogFunctionName(qualifiedName).toUtf8();
    const int rc = sqlite3_create_function_v2(backend.handle(), name.constData(), -1, SQLITE_UTF8,
                                              call, catalogFunction, nullptr, nullptr,
                                              [](void* p) { delete static_cast<CatalogCall*>(p); });
    if (rc != SQLITE_OK) backend.fail();
}

}  // namespace db::sqlite
