/*
 * Converts values between Qt and SQLite: into statement parameters, out of result columns, and
 * both ways for function calls. Numbers cross as doubles, dates as storage text, and an empty
 * string becomes null on its way into SQLite. columnInfo derives a column's kind from its declared
 * type, and columnValue uses that kind to decide whether text may be read as a date. Text and
 * blobs are passed with SQLITE_TRANSIENT, so SQLite makes its own copy and local buffers may go
 * out of scope.
 */
#include "platform/db/sqlite/SqliteValues.h"

namespace db::sqlite {

namespace {

// Copies the text, so the result stays valid after SQLite reuses its buffer. The length comes in
// bytes and is halved to UTF-16 units.
QString text16(const void* p, int bytes) {
    return p ? QString(reinterpret_cast<const QChar*>(p), bytes / 2) : QString();
}

void bindText(sqlite3_stmt* stmt, int index, const QString& s) {
    if (s.isEmpty()) {
        sqlite3_bind_null(stmt, index);  // Oracle: the empty string is null
        return;
    }
    // constData, not utf16(): utf16() copies constant strings to add a terminator.
    sqlite3_bind_text16(stmt, index, s.constData(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void bindNumber(sqlite3_stmt* stmt, int index, const Value& v) {
    bool ok = false;
    // Text that reads as a number is bound as one: "12.5" becomes 12.5. Text that does not, such
    // as "abc", is bound unchanged instead of turning into 0.
    const double d = v.toDouble(&ok);
    if (ok)
        sqlite3_bind_double(stmt, index, d);
    else
        bindText(stmt, index, v.toString());
}

}  // namespace

ColumnInfo columnInfo(const QString& name, const char* declaredType) {
    ColumnInfo info;
    info.name = name;
    // SQLite gives no declared type for an expression, so a computed column keeps the defaults.
    if (!declaredType) return info;
    const QString decl = QString::fromUtf8(declaredType).trimmed().toUpper();
    const qsizetype paren = decl.indexOf(u'(');
    const QString base = (paren < 0 ? decl : decl.left(paren)).trimmed();
    int size = 0;
    if (paren >= 0) {
        // Takes the first number in the parentheses: VARCHAR2(30 CHAR) gives 30 and NUMBER(10,2)
        // gives 10. Only the string kinds pass it on, and it stays 0 where there is no number.
        const QString inside = decl.mid(paren + 1).section(u')', 0, 0).section(u',', 0, 0);
        size = inside.trimmed().section(u' ', 0, 0).toInt();
    }
    static const QStringList numbers{"NUMBER", "REAL",   "INTEGER", "INT",
                                     "FLOAT",  "DOUBLE", "NUMERIC", "DECIMAL"};
    static const QStringList strings{"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2", "NCHAR", "TEXT"};
    // Assumed known, and taken back in the last branch. The base name must match exactly, so
    // DOUBLE is known but DOUBLE PRECISION is not.
    info.kindKnown = true;
    if (numbers.contains(base)) {
        info.kind = FieldKind::Float;
    } else if (strings.contains(base)) {
        info.kind = FieldKind::String;
        info.size = size;
    } else if (base == QLatin1String("DATE") || base == QLatin1String("DATETIME") ||
               base == QLatin1String("TIMESTAMP")) {
        info.kind = FieldKind::DateTime;
    } else if (base == QLatin1String("CLOB") || base == QLatin1String("LONG") ||
               base == QLatin1String("NCLOB")) {
        info.kind = FieldKind::Memo;
    } else if (base == QLatin1String("BLOB") || base == QLatin1String("RAW")) {
        info.kind = FieldKind::Blob;
    } else {
        info.kindKnown = false;
    }
    return info;
}

Value columnValue(sqlite3_stmt* stmt, int index, const ColumnInfo& info) {
    // SQLite types each value, not the column, so the stored class is asked first and the declared
    // kind matters only for text.
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            // Returned as a double so that a number has the same type whether SQLite stored it as
            // an integer or as a float.
            return double(sqlite3_column_int64(stmt, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, index);
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, index));
            return QByteArray(p, sqlite3_column_bytes(stmt, index));
        }
        default:
            break;
    }
    const void* p = sqlite3_column_text16(stmt, index);
    // Must follow the text16 call, which converts the value to UTF-16; this then gives the size of
    // that form.
    const int bytes = sqlite3_column_bytes16(stmt, index);
    // A column of unknown kind, such as an expression over a date, is tried as a date as well. A
    // column declared as a string is not, so text that merely looks like a date stays text there.
    // What does not parse is returned as a string.
    if (info.kind == FieldKind::DateTime || !info.kindKnown) {
        // Read in place: a date needs no text copy.
        const QDateTime t =
            p ? fromStorageText(QStringView(static_cast<const QChar*>(p), bytes / 2)) : QDateTime();
        if (t.isValid()) return t;
    }
    const QString s = text16(p, bytes);
    // Text stored in a column declared as a blob still reaches the caller as bytes.
    if (info.kindKnown && info.kind == FieldKind::Blob) return s.toUtf8();
    return s;
}

void bindValue(sqlite3_stmt* stmt, int index, const Value& value, ParamType type) {
    if (isNull(value)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int id = value.metaType().id();
    // The declared parameter type decides the conversion first. Only Unknown leaves the switch and
    // goes by the type of the value itself.
    switch (type) {
        case ParamType::String:
        case ParamType::Memo:
            if (id == QMetaType::QDateTime)
                bindText(stmt, index, toStorageText(value.toDateTime()));
            else
                bindText(stmt, index, value.toString());
            return;
        // Integers are bound as doubles too, in line with the REAL columns that hold numbers.
        case ParamType::Float:
        case ParamType::Integer:
            bindNumber(stmt, index, value);
            return;
        // A date given as text is bound unchanged, so it has to be in storage form already to
        // compare equal to stored dates. The same holds for DateTime below.
        case ParamType::Date:
            if (id == QMetaType::QDate || id == QMetaType::QDateTime)
                bindText(stmt, index, dayStorageTextOf(value));
            else
                bindText(stmt, index, value.toString());
            return;
        case ParamType::DateTime:
            if (id == QMetaType::QDate || id == QMetaType::QDateTime)
                bindText(stmt, index, storageTextOf(value));
            else
                bindText(stmt, index, value.toString());
            return;
        case ParamType::Blob: {
            const QByteArray b = value.toByteArray();
            sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case ParamType::Unknown:
            break;
    }
    if (isNumberType(id)) {
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    }
    switch (id) {
        // SQLite has no boolean type, so true and false become 1 and 0, as in setResult.
        case QMetaType::Bool:
            sqlite3_bind_double(stmt, index, value.toBool() ? 1 : 0);
            return;
        case QMetaType::QDate:
            bindText(stmt, index, dayStorageTextOf(value));
            return;
        case QMetaType::QDateTime:
            bindText(stmt, index, toStorageText(value.toDateTime()));
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default:
            bindText(stmt, index, value.toString());
            return;
    }
}

// The counterpart of columnValue for function arguments. There is no declared type to go by, so
// text stays text, and a function that wants dates converts them itself, as catalogFunction does.
Value argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            return QByteArray(p, sqlite3_value_bytes(v));
        }
        default: {
            // As with columns, the UTF-16 text is requested before its size.
            const void* p = sqlite3_value_text16(v);
            return text16(p, sqlite3_value_bytes16(v));
        }
    }
}

// The reverse of argumentValue. Dates are turned into storage text and passed through this
// function again, so they take the text path at the end.
void setResult(sqlite3_context* ctx, const Value& v) {
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumberType(v.metaType().id())) {
        const double d = v.toDouble();
        sqlite3_result_double(ctx, d == 0 ? 0.0 : d);  // Oracle has no -0
        return;
    }
    switch (v.metaType().id()) {
        case QMetaType::Bool:
            sqlite3_result_double(ctx, v.toBool() ? 1 : 0);
            return;
        case QMetaType::QDate:
            setResult(ctx, storageTextOf(v));
            return;
        case QMetaType::QDateTime:
            setResult(ctx, toStorageText(v.toDateTime()));
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default: {
            const QString s = v.toString();
            // The same rule as in bindText, so a function that returns an empty string yields null
            // to the SQL around it.
            if (s.isEmpty())
                sqlite3_result_null(ctx);
            else
                sqlite3_result_text16(ctx, s.constData(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
    }
}

QString errorText(sqlite3* db) {
    // The message belongs to SQLite and can change with the next call on the handle, so it is
    // copied at once. It ends at its terminator, hence no length.
    const void* p = sqlite3_errmsg16(db);
    return p ? QString(reinterpret_cast<const QChar*>(p)) : QStringLiteral("erro desconhecido");
}

}  // namespace db::sqlite
