/*
 * Carries out the SQL functions that SQLite calls back for sequences, the current date and the
 * catalog's functions. Each callback finds its backend through the user data given at
 * registration, runs inside guarded and answers through the context. The next-value and date
 * callbacks share the StatementState of the statement being stepped, which is how the rows and
 * places of one execution agree. The current-value callback reads the map that the next-value
 * callback fills, so a value must be drawn on the connection first.
 */
#include "platform/db/Catalog.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/SqliteValues.h"

namespace db::sqlite {

using dialect::catalogFunctionName;
using dialect::currValFunction;
using dialect::nextValFunction;
using dialect::OracleDate;
using dialect::storageText;
using dialect::sysdateFunction;

namespace {

// Valid only in functions registered with the backend itself as user data. Catalog functions carry
// a CatalogCall there and must not use this.
SqliteBackend& backendOf(sqlite3_context* ctx) {
    return *static_cast<SqliteBackend*>(sqlite3_user_data(ctx));
}

// Runs body; an exception becomes the SQL error of the call and is kept so
// that the failing step rethrows it unchanged.
template <typename F>
void guarded(sqlite3_context* ctx, SqliteBackend& backend, F&& body) {
    // SQLite's C frames lie between this call and the step, so an exception has to stop here. The
    // error result makes the step fail, and SqliteBackend::fail() then rethrows the kept exception
    // with its own type.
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

// One row, one column of SQLite text with text parameters, on a handle.
Value scalarOn(sqlite3* h, const char* sql, const QStringList& args) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw Error(errorText(h));
    }
    // SQLite counts parameters from 1 and wants the length in bytes, two for each UTF-16 unit.
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text16(stmt, i + 1, args[i].constData(), int(args[i].size() * 2),
                            SQLITE_TRANSIENT);
    Value v;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) v = columnValue(stmt, 0, ColumnInfo{});
    // After a row the statement is stepped once more so that it runs to its end. An UPDATE with
    // RETURNING commits in autocommit mode only when it finishes, and a failure of that commit
    // shows up here. The value was read before, because this step invalidates the column.
    const int done = rc == SQLITE_ROW ? sqlite3_step(stmt) : rc;
    sqlite3_finalize(stmt);
    if (done != SQLITE_ROW && done != SQLITE_DONE) throw Error(errorText(h));
    return v;
}

Value rawScalar(SqliteBackend& backend, const char* sql, const QStringList& args) {
    return scalarOn(backend.handle(), sql, args);
}

// The stored name of a sequence as written: exact, else (unqualified) the one
// sequence of that name in any schema, else (qualified) the unqualified name.
QString findSequence(sqlite3* store, const QString& name) {
    // A null result means that no row matched, since scalarOn returns an empty Value when there is
    // none.
    if (!isNull(scalarOn(store, "SELECT NAME FROM KORVA_SEQUENCE WHERE NAME = ?1", {name})))
        return name;
    if (!name.contains(u'.')) {
        // With only A.SEQ stored, SEQ resolves to A.SEQ. With A.SEQ and B.SEQ the count is 2, the
        // name is ambiguous, and the call ends in ORA-02289.
        const Value count = scalarOn(
            store, "SELECT COUNT(*) FROM KORVA_SEQUENCE WHERE NAME LIKE '%.' || ?1", {name});
        if (count.toInt() == 1)
            return scalarOn(store, "SELECT NAME FROM KORVA_SEQUENCE WHERE NAME LIKE '%.' || ?1",
                            {name})
                .toString();
    } else {
        const QString last = name.section(u'.', -1);
        if (!isNull(scalarOn(store, "SELECT NAME FROM KORVA_SEQUENCE WHERE NAME = ?1", {last})))
            return last;
    }
    throw Error(QStringLiteral("ORA-02289: sequence does not exist"));
}

// KORVA_NEXTVAL(name, place): place tells apart the places of a statement
// that name the sequence. A row takes one value however many of them it
// evaluates: a place seen again means the next row.
void nextVal(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    SqliteBackend& backend = backendOf(ctx);
    guarded(ctx, backend, [&] {
        const QString asWritten = textArg(argv[0]).toUpper();
        // The one-argument form counts as place 0, so when a statement uses only that form, each
        // evaluation draws a new value.
        const int place = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
        StatementState* state = backend.currentStatement();
        // This points into the nextValues hash, and an insertion there could move the entry.
        // Nothing between here and the last use of row may add to that hash.
        StatementState::NextValue* row = state ? &state->nextValues[asWritten] : nullptr;
        // Take places 1 and 2 and a sequence at 10. Place 1 finds no places yet and draws 10;
        // place 2 is new to the row and gets 10 again. On the next row place 1 is already in the
        // set, so 11 is drawn and the set starts over as {1}.
        if (row && !row->places.isEmpty() && !row->places.contains(place)) {
            row->places.insert(place);
            sqlite3_result_int64(ctx, row->value);
            return;
        }
        sqlite3* store = backend.sequenceHandle();
        const QString name = findSequence(store, asWritten);
        // RETURNING sees the updated row, so the increment is subtracted again: from 10 with a
        // step of 5 the store moves to 15 and the call yields 10. Reading and advancing in one
        // statement keeps two processes from getting the same value.
        const qint64 value =
            qint64(scalarOn(store,
                            "UPDATE KORVA_SEQUENCE SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY "
                            "WHERE NAME = ?1 RETURNING NEXT_VALUE - INCREMENT_BY",
                            {name})
                       .toDouble());
        if (row) {
            row->value = value;
            row->places = {place};
        }
        // Kept under both spellings, because currVal looks up the text as written and does not
        // resolve names.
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

// SYSDATE is read once per execution of a statement: every row and every
// place in it sees the same value, as on the server.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    SqliteBackend& backend = backendOf(ctx);
    guarded(ctx, backend, [&] {
        StatementState* state = backend.currentStatement();
        if (state && state->sysdate) {
            setResult(ctx, storageText(*state->sysdate));
            return;
        }
        // Only the first call in an execution gets here and computes the date, with the clock
        // offset applied. Without a current statement nothing is kept, and each call reads the
        // clock.
        const OracleDate now =
            addDays(OracleDate::from(QDateTime::currentDateTime()), clockOffsetDays(backend));
        if (state) state->sysdate = now;
        setResult(ctx, storageText(now));
    });
}

// User data of one registered catalog function. SQLite owns it and deletes it through the
// destructor callback given at registration.
struct CatalogCall {
    SqliteBackend* backend;
    QString name;
};

void catalogFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* call = static_cast<CatalogCall*>(sqlite3_user_data(ctx));
    guarded(ctx, *call->backend, [&] {
        // Looked up on each call instead of being held from registration, so the call uses the
        // entry the catalog has now.
        const Catalog::FunctionEntry* f = Catalog::instance().function(call->name);
        if (!f)
            throw Error(
                QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(call->name));
        // The function is registered for any number of arguments, so SQLite does not check the
        // count and it has to be done here.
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

// The session's value wins over the stored setting. A session value that is not a number falls
// through to the setting, and a missing or unreadable setting gives 0.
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
    // SQLite registers a function per argument count, hence one entry for the name alone and one
    // for name and place. None of these functions is flagged deterministic, which would let SQLite
    // reuse one result for several calls.
    for (int args = 1; args <= 2; ++args)
        sqlite3_create_function_v2(db, nextValFunction, args, SQLITE_UTF8, &backend, nextVal,
                                   nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, currValFunction, 1, SQLITE_UTF8, &backend, currVal, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, sysdateFunction, 0, SQLITE_UTF8, &backend, sysdate, nullptr,
                               nullptr, nullptr);
}

void registerCatalogFunction(SqliteBackend& backend, const QString& qualifiedName) {
    auto* call = new CatalogCall{&backend, qualifiedName};
    const QByteArray name = catalogFunctionName(qualifiedName).toUtf8();
    // SQLite runs the destructor callback even when the registration fails, so call must not be
    // deleted here as well.
    const int rc = sqlite3_create_function_v2(backend.handle(), name.constData(), -1, SQLITE_UTF8,
                                              call, catalogFunction, nullptr, nullptr,
                                              [](void* p) { delete static_cast<CatalogCall*>(p); });
    if (rc != SQLITE_OK) backend.fail();
}

}  // namespace db::sqlite
