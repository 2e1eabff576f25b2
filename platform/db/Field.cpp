/*
 * Reads and writes one column of the query's current row, converting between stored values,
 * numbers, dates and typed text. A field holds no value of its own: reads go through the owning
 * query to its current row, so the same object gives another value after each move. A write needs
 * edit or insert state, converts to the field's kind, marks the column as touched and signals the
 * change. Numbers follow the process's format settings in both directions, dates a fixed day-first
 * form.
 */
#include "platform/db/Field.h"

#include "platform/db/Query.h"
#include "platform/db/Query_p.h"
#include "platform/format/Format.h"
#include "platform/format/WallClock.h"

#include <cmath>

namespace db {

namespace {

Field::DisplayFormatter& displayFormatter() {
    // Created on first use, so a formatter can be installed even during static initialisation;
    // there is one for the whole process.
    static Field::DisplayFormatter formatter;
    return formatter;
}

// Edit text and plain display text of a number: the general format of the
// process's format settings, so that what a clerk sees reads back unchanged.
QString numberText(double d) {
    return format::formatGeneral(d);
}

// Short date; the time only when the value has one.
QString dateText(const QDateTime& t) {
    if (!t.isValid()) return QString();
    if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("dd/MM/yyyy"));
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Text typed by a clerk, read by the process's format settings ("1.500,25").
double parseNumber(const QString& s) {
    try {
        return format::strToFloat(s);
    } catch (const format::Error& e) {
        // Rethrown as this layer's own type, so that bad text reaches callers of Field as
        // db::Error.
        throw Error(e.text());
    }
}

QDateTime parseDate(const QString& text) {
    const QString s = text.trimmed();
    static const QStringList formats{QStringLiteral("dd/MM/yyyy"),
                                     QStringLiteral("dd/MM/yyyy HH:mm:ss"),
                                     QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("d/M/yyyy"),
                                     QStringLiteral("yyyy-MM-dd")};
    // The first format that fits wins, and the day comes before the month: "05/03/2024" is 5
    // March. What none of them takes is tried as storage text, and convertForKind rejects an
    // invalid result.
    for (const QString& f : formats) {
        const QDateTime t = format::parseWallClock(s, f);
        if (t.isValid()) return t;
    }
    return fromStorageText(s);
}

bool isNumeric(const Value& v) {
    return isNumberType(v.typeId()) || v.typeId() == QMetaType::Bool;
}

// A value as the field's kind holds it. Text is parsed; empty text on a
// number or date field is null.
Value convertForKind(FieldKind kind, const Value& v) {
    if (isNull(v)) return Value();
    switch (kind) {
        case FieldKind::Float: {
            if (isNumeric(v)) return v.toDouble();
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return Value();
            return parseNumber(s);
        }
        case FieldKind::DateTime: {
            if (v.typeId() == QMetaType::QDateTime) return v;
            if (v.typeId() == QMetaType::QDate) return format::wallClock(v.toDate());
            // A number counts as days, the counterpart of toDays in AsFloat.
            if (isNumeric(v)) return fromDays(v.toDouble());
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return Value();
            const QDateTime t = parseDate(s);
            if (!t.isValid()) throw Error(QStringLiteral("'%1' não é uma data válida").arg(s));
            return t;
        }
        case FieldKind::Blob:
            if (v.typeId() == QMetaType::QByteArray) return v;
            return v.toString().toUtf8();
        case FieldKind::String:
        case FieldKind::Memo:
            if (v.typeId() == QMetaType::QString) return v;
            // Dates and doubles become text in the form AsString shows: with a decimal comma set,
            // 1500.25 is stored as "1500,25".
            if (v.typeId() == QMetaType::QDateTime) return dateText(v.toDateTime());
            if (v.typeId() == QMetaType::Double) return numberText(v.toDouble());
            return v.toString();
    }
    return v;
}

}  // namespace

Field::Field(Query* owner, int index, QString name, FieldKind kind, int size)
    : owner_(owner), index_(index), name_(std::move(name)), kind_(kind), size_(size) {}

void Field::SetDisplayFormatter(DisplayFormatter formatter) {
    displayFormatter() = std::move(formatter);
}

// The return type is written db::Value because inside the class the plain name means this method.
// Without a current row the result is null, as in OldValue.
db::Value Field::Value() const {
    const QueryRow* r = owner_->d->current();
    return r ? r->values[index_] : db::Value();
}

db::Value Field::OldValue() const {
    const QueryRow* r = owner_->d->current();
    return r ? r->base[index_] : db::Value();
}

bool Field::IsNull() const {
    return isNull(Value());
}

QString Field::AsString() const {
    const db::Value v = Value();
    if (isNull(v)) return QString();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return dateText(v.toDateTime());
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::Double:
            return numberText(v.toDouble());
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        default:
            return v.toString();
    }
}

double Field::AsFloat() const {
    const db::Value v = Value();
    if (isNull(v)) return 0;
    if (isNumeric(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QDateTime) return toDays(v.toDateTime());
    return parseNumber(v.toString());
}

int Field::AsInteger() const {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(AsFloat()));
}

QDateTime Field::AsDateTime() const {
    const db::Value v = Value();
    if (isNull(v)) return QDateTime();
    // Text columns are parsed here too: blank text gives an invalid QDateTime, unreadable text
    // throws db::Error.
    return convertForKind(FieldKind::DateTime, v).toDateTime();
}

void Field::SetValue(const db::Value& v) {
    Query& q = *owner_;
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert)
        throw Error(QStringLiteral("Registro não está em modo de edição"));
    QueryRow* r = q.d->current();
    // A failed conversion throws before the value, the touched mark or the signal changes. The row
    // is used without a null test, so both editing states must have a current row.
    r->values[index_] = convertForKind(kind_, v);
    q.d->touched[index_] = true;
    Q_EMIT q.fieldChanged(this);
}

void Field::SetAsString(const QString& s) {
    SetValue(s);
}

QString Field::DisplayText() const {
    // Null is tested before formatting, so it shows as "" and not as a masked zero.
    if (kind_ != FieldKind::Float || displayFormat_.isEmpty() || IsNull()) return AsString();
    const double d = AsFloat();
    const DisplayFormatter& f = displayFormatter();
    return f ? f(displayFormat_, d) : numberText(d);
}

bool Field::Modified() const {
    const Query& q = *owner_;
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert) return false;
    return index_ < int(q.d->touched.size()) && q.d->touched[index_];
}

}  // namespace db
