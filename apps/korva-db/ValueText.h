#pragma once
// How korva-db writes values and reads --param values.

#include <QString>
#include <QVariant>

namespace korvadb {

// Null: empty; numbers in their shortest form (integers without ".0"); a
// date at midnight as YYYY-MM-DD, other times as YYYY-MM-DD HH:MM:SS; blobs
// as "<blob: N bytes>"; tabs and line breaks inside text as \t and \n.
QString valueText(const QVariant& v);

// A --param value: a number when it reads as one, a date for YYYY-MM-DD,
// otherwise text.
QVariant paramValue(const QString& text);

}  // namespace korvadb
