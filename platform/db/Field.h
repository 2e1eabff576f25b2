#pragma once
// A result column of a Query, seen through the query's current row.

#include "platform/db/Types.h"

namespace db {

class Query;

class Field {
public:
    Field(Query* owner, int index, QString name, FieldKind kind, int size);

    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }
    FieldKind Kind() const { return kind_; }
    int Size() const { return size_; }  // width of a string field, 0 when unknown
    bool IsBlob() const { return kind_ == FieldKind::Memo || kind_ == FieldKind::Blob; }
    Query* DataSet() const { return owner_; }

    // Current value of the current row (the edited value while editing).
    Value Value() const;
    // Value of the row as it was read from (or last applied to) the database.
    db::Value OldValue() const;
    db::Value NewValue() const { return Value(); }
    bool IsNull() const;

    QString AsString() const;     // null gives ""; dates in the short date format
    double AsFloat() const;       // null gives 0
    int AsInteger() const;        // rounded; null gives 0
    QDateTime AsDateTime() const; // null gives an invalid QDateTime

    // Setting a value puts the query into edit mode when it browses a row
    // (the query must be in edit or insert state; otherwise db::Error).
    void SetValue(const db::Value& v);
    void SetAsString(const QString& s);  // parsed by the field's kind
    void SetAsFloat(double d) { SetValue(d); }
    void Clear() { SetValue(db::Value()); }

    // Display mask applied to numbers ("0", "###,##0.00"); empty: general format.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    QString DisplayText() const;

    // Blob fields: content changed since the row was read or last posted.
    bool Modified() const;

private:
    Query* owner_;
    int index_;
    QString name_;
    FieldKind kind_;
    int size_;
    QString displayFormat_;
};

}  // namespace db
