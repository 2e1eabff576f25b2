/*
 * Turns field values into printable text and walks the rows of a query or an in-memory table. An
 * item's text goes through Text: with no mask the pipeline's own DisplayText decides, otherwise
 * formatValue picks a formatter by the value's type. QueryPipeline moves the query's own cursor,
 * so First must come before the walk and Finish after it.
 */
#include "platform/report/Pipeline.h"

#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/format/WallClock.h"

namespace report {

QString formatValue(const QVariant& value, const QString& mask) {
    // Tested before the switch so that a null number prints as blank, not as 0.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return mask.isEmpty() ? format::formatGeneral(value.toDouble())
                                  : format::formatFloat(mask, value.toDouble());
        case QMetaType::QDateTime:
            return mask.isEmpty() ? format::dateTimeToStr(value.toDateTime())
                                  : format::formatDateTime(mask, value.toDateTime());
        case QMetaType::QDate:
            return mask.isEmpty() ? format::dateToStr(value.toDate())
                                  : format::formatDateTime(mask, format::wallClock(value.toDate()));
        default:
            // A text takes an edit mask ("00.000.000/0000-00;0;" for a CNPJ).
            return mask.isEmpty() ? value.toString()
                                  : format::applyEditMask(mask, value.toString());
    }
}

QString DataPipeline::DisplayText(const QString& field) const {
    return formatValue(Value(field), QString());
}

QString DataPipeline::Text(const QString& field, const QString& mask) const {
    if (mask.isEmpty()) return DisplayText(field);
    return formatValue(Value(field), mask);
}

void QueryPipeline::First() {
    // Read before the cursor moves; calling First again would replace it with wherever the cursor
    // stands by then.
    startRecNo_ = query_->RecNo();
    query_->First();
}

void QueryPipeline::Next() {
    query_->Next();
}

bool QueryPipeline::Eof() const {
    // A closed query counts as finished, so a loop over it ends without asking for a row.
    return !query_->Active() || query_->Eof();
}

// After the last row the query stays on it, so a summary band still reads
// the last row's values, as the data does.
QVariant QueryPipeline::Value(const QString& field) const {
    if (!query_->Active() || query_->IsEmpty()) return {};
    db::Field* f = query_->FindField(field);
    return f ? f->Value() : QVariant();
}

QString QueryPipeline::DisplayText(const QString& field) const {
    if (!query_->Active() || query_->IsEmpty()) return {};
    db::Field* f = query_->FindField(field);
    return f ? f->DisplayText() : QString();
}

void QueryPipeline::Finish() {
    // startRecNo_ is still 0 when First never ran, and then the cursor stays where it is.
    if (query_->Active() && startRecNo_ > 0) query_->SetRecNo(startRecNo_);
}

QVariant TablePipeline::Value(const QString& field) const {
    if (rows_.empty()) return {};
    const int column = fields_.indexOf(field);
    // Next stops at the row count, one past the last index: with 3 rows row_ ends at 3 and this
    // reads row 2.
    const int row = std::min(row_, int(rows_.size()) - 1);
    return column < 0 ? QVariant() : rows_[row].value(column);
}

}  // namespace report
