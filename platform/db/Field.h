#pragma once
// A result column of a Query, seen through the query's current row.

#include "platform/db/Types.h"
#include "platform/db/DbExport.h"

#include <functional>

namespace db {

class Query;

class KORVA_DB_EXPORT Field {
public:
    Field(Query* owner, int index, QString name, FieldKind kind, int size);

    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }
    FieldKind Kind() const { return kind_; }
    int Size() const { return size_; }  // width of a string field, 0 when unknown
    bool IsBlob() const { return kind_ == FieldKind::Memo || kind_ == FieldKind::Blob; }
    Query* DataSet() const { return owner_; }

    // Current value of the current row (the edited value while editing).
    db::Value Value() const;
    // Value of the row as it was read from (or last applied to) the database.
    db::Value OldValue() const;
    db::Value NewValue() const { return Value(); }
    bool IsNull() const;

    // Null gives ""; dates in the short date format; numbers in the general
    // format of the process's format settings ("1500,25"), which is also the
    // edit text of a float field.
    QString AsString() const;
    double AsFloat() const;        // null gives 0; text is read as SetAsString reads it
    int AsInteger() const;         // rounded; null gives 0
    QDateTime AsDateTime() const;  // null gives an invalid QDateTime

    // Setting a value needs the query in edit or insert state (Edit() first);
    // on a browsed row it fails with db::Error. The value is converted to the
    // field's kind (text is parsed as by SetAsString).
    void SetValue(const db::Value& v);
    // Parsed by the field's kind: a number as format::strToFloat reads it with
    // the process's settings ("1.500,25"), blank text on a number or date
    // field is null. Text that does not convert fails with db::Error in
    // Portuguese and leaves the field as it was.
    void SetAsString(const QString& s);
    void SetAsFloat(double d) { SetValue(d); }
    void Clear() { SetValue(db::Value()); }

    // Display mask applied to numbers ("0", "###,##0.00"); empty: general format.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    QString DisplayText() const;
    // Formatter DisplayText uses for a Float field with a display format: it
    // gets the mask and the value. The application installs the number-mask
    // formatter here; unset, the value shows in general format.
    using DisplayFormatter = std::function<QString(const QString& mask, double value)>;
    static void SetDisplayFormatter(DisplayFormatter formatter);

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
