/*
 * Replaces the sort part of a list statement and reopens its query. orderByLine builds the sort
 * line; withOrderBy finds the old sort part through lastMarkerLine and swaps it on a copy of the
 * lines. sortQuery wraps that in a save and restore of the parameters, which must surround the
 * change of statement.
 */
#include "framework/TitleSort.h"

#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"

#include <utility>
#include <vector>

namespace framework {

namespace {

// Back to the default cursor on every path, errors included.
struct DefaultCursorOnExit {
    ~DefaultCursorOnExit() { ui::ScreenCursor::Set(ui::crDefault); }
};

}  // namespace

QString orderByLine(const QString& fieldName, const QString& direction) {
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QString line = QStringLiteral("ORDER BY \"") + name + QLatin1Char('"');
    if (!direction.isEmpty()) line += QLatin1Char(' ') + direction;
    return line;
}

bool isMarkerLine(const QString& line, const QString& marker) {
    return line.trimmed() == marker;
}

qsizetype lastMarkerLine(const QStringList& sql, const QString& marker, qsizetype from) {
    for (qsizetype i = sql.size() - 1; i >= from; --i)
        if (isMarkerLine(sql.at(i), marker)) return i;
    return -1;
}

QStringList withOrderBy(const QStringList& sql, const QString& line, WhereMarker where) {
    const bool hasWhere = lastMarkerLine(sql, kWhereMarker) >= 0;
    QStringList result = sql;
    const qsizetype orderBy = lastMarkerLine(result, kOrderByMarker, 1);
    if (orderBy >= 0) result.erase(result.begin() + orderBy, result.end());
    const bool wasSorted = orderBy >= 0;
    if (where == WhereMarker::WhenAbsent ? !hasWhere : !wasSorted) result << kWhereMarker;
    result << kOrderByMarker << line;
    return result;
}

void sortQuery(db::Query& q, const QString& line, WhereMarker where) {
    ui::ScreenCursor::Set(ui::crSQLWait);
    // The destructor also runs when SetSQL or Open throws.
    DefaultCursorOnExit restore;

    std::vector<std::pair<db::ParamType, db::Value>> saved;
    saved.reserve(q.ParamCount());
    for (int i = 0; i < q.ParamCount(); ++i)
        saved.emplace_back(q.Params(i).DataType(), q.Params(i).Value());

    q.SetSQL(withOrderBy(q.SQL(), line, where));

    // Both bounds are needed, as the new statement may hold fewer or more parameters than were
    // saved.
    for (int i = 0; i < q.ParamCount() && i < int(saved.size()); ++i) {
        q.Params(i).SetDataType(saved[i].first);
        q.Params(i).SetValue(saved[i].second);
    }
    q.Open();
}

}  // namespace framework
