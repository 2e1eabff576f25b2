#pragma once
// Rows a report walks through: the data pipeline of a report or subreport.
// QueryPipeline reads a db::Query and puts its current row back afterwards,
// so a grid bound to the query keeps its place; TablePipeline holds rows in
// memory (fixed lists, tests, benchmarks).

#include "platform/report/ReportExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

namespace report {

class KORVA_REPORT_EXPORT DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // Null (invalid) for a missing field or when there are no rows; after the
    // last row, the last row's value.
    virtual QVariant Value(const QString& field) const = 0;
    // The field's text without a mask of the item: how the data shows it.
    virtual QString DisplayText(const QString& field) const;
    // Called once when the report is done with the rows.
    virtual void Finish() {}

    // The text an item prints: through `mask` when given (float mask for
    // numbers, date pattern for dates, edit mask for texts), else DisplayText.
    QString Text(const QString& field, const QString& mask) const;
};

// Text of a value by a mask: float mask for numbers, date pattern for dates,
// edit mask for texts;
// without a mask numbers give their shortest text and dates the short date.
QString formatValue(const QVariant& value, const QString& mask);

class KORVA_REPORT_EXPORT QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::Query* query) : query_(query) {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant Value(const QString& field) const override;
    QString DisplayText(const QString& field) const override;
    void Finish() override;  // back to the row that was current at First()

private:
    db::Query* query_;
    int startRecNo_ = 0;
};

class KORVA_REPORT_EXPORT TablePipeline : public DataPipeline {
public:
    TablePipeline() = default;
    TablePipeline(QStringList fields, std::vector<QVariantList> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}
    // New rows for the items already bound to the pipeline.
    void SetRows(QStringList fields, std::vector<QVariantList> rows) {
        fields_ = std::move(fields);
        rows_ = std::move(rows);
        row_ = 0;
    }
    void First() override { row_ = 0; }
    void Next() override {
        if (row_ < int(rows_.size())) ++row_;
    }
    bool Eof() const override { return row_ >= int(rows_.size()); }
    QVariant Value(const QString& field) const override;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    int row_ = 0;
};

}  // namespace report
