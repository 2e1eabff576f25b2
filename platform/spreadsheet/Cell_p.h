#pragma once
// What the writers share about a value and a display mask.

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace spreadsheet {

enum class CellKind { Blank, Number, Date, Text };

// The kind of cell a value makes: a double or an integer is a number, a
// valid QDate or QDateTime a date, a null or invalid value a blank cell,
// anything else text.
CellKind cellKind(const QVariant& value);
// The date of a Date cell, at midnight for a QDate.
QDateTime cellDateTime(const QVariant& value);

// The sections of a mask ("positive;negative;zero"), split at the
// semicolons outside quoted text.
QStringList maskSections(const QString& mask);

}  // namespace spreadsheet
