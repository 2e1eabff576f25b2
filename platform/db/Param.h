#pragma once
// A statement parameter. Names compare without regard to case; a name used
// several times in one statement is one parameter.

#include "platform/db/Types.h"
#include "platform/format/WallClock.h"

namespace db {

class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    ParamType DataType() const { return type_; }
    void SetDataType(ParamType t) { type_ = t; }

    const db::Value& Value() const { return value_; }
    // Sets the value keeping the declared type (Unknown: the variant's type).
    void SetValue(const db::Value& v) { value_ = v; }
    void SetAsString(const QString& s) {
        type_ = ParamType::String;
        value_ = s;
    }
    void SetAsFloat(double d) {
        type_ = ParamType::Float;
        value_ = d;
    }
    void SetAsInteger(int i) {
        type_ = ParamType::Integer;
        value_ = double(i);
    }
    // Date: only the date part is kept. DateTime keeps the time of day.
    void SetAsDate(const QDate& d) {
        type_ = ParamType::Date;
        value_ = format::wallClock(d);
    }
    void SetAsDateTime(const QDateTime& t) {
        type_ = ParamType::DateTime;
        value_ = t;
    }
    void Clear() { value_ = db::Value(); }
    bool IsNull() const { return db::isNull(value_); }

private:
    QString name_;
    ParamType type_ = ParamType::Unknown;
    db::Value value_;
};

}  // namespace db
