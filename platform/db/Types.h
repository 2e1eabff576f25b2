#pragma once
// Basic vocabulary of the database session layer: value kinds, errors and
// the day-count clock used where the system compares times in days.

#include "platform/db/DbExport.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace db {

// Values travel as QVariant: an invalid QVariant is SQL null; numbers are
// double; dates QDateTime; text QString; blobs QByteArray.
using Value = QVariant;

inline bool isNull(const Value& v) {
    return !v.isValid() || v.isNull();
}

// True for the variant types that hold a number (every integer and floating
// type); the layer turns all of them into double.
inline bool isNumberType(int typeId) {
    switch (typeId) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Kind of a result column / field.
enum class FieldKind { String, Float, DateTime, Memo, Blob };

// Declared type of a parameter. Unknown parameters bind by the QVariant's own type.
enum class ParamType { Unknown, String, Float, Integer, Date, DateTime, Memo, Blob };

// A database error. The text is the backend's own words, unchanged.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// A guarded write (UpdateSQL::Table) found its row changed or deleted by
// another session since it was read: nothing of the apply was written.
class ConcurrentChange : public Error {
public:
    explicit ConcurrentChange(const QString& text) : Error(text) {}
};

// The silent abort: ends an operation without any message. Event guards swallow it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Clock values counted in days since 1899-12-30, time of day as fraction.
KORVA_DB_EXPORT double toDays(const QDateTime& t);
KORVA_DB_EXPORT QDateTime fromDays(double days);

// Storage text of a date-time value: 'YYYY-MM-DD HH:MM:SS'; the inverse returns
// an invalid QDateTime for any other text.
KORVA_DB_EXPORT QString toStorageText(const QDateTime& t);
KORVA_DB_EXPORT QDateTime fromStorageText(QStringView text);
// The storage text of a bound date or date-time (a date is its midnight), and
// of it as a whole day (its time of day left out), as both backends bind them.
KORVA_DB_EXPORT QString storageTextOf(const Value& dateOrDateTime);
KORVA_DB_EXPORT QString dayStorageTextOf(const Value& dateOrDateTime);

}  // namespace db
