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

QStringList withOrderBy(const QStringList& sql, const QString& line, WhereMarker where) {
    const bool hasWhere = sql.join(QLatin1Char('\n')).contains(kWhereMarker);
    QStringList result = sql;
    for (int i = int(result.size()) - 1; i >= 1; --i) {
        if (result.at(i).contains(kOrderByMarker)) {
            result.erase(result.begin() + i, result.end());
            break;
        }
    }
    // A cut always drops at least the marker line itself.
    const bool wasSorted = result.size() != sql.size();
    if (where == WhereMarker::WhenAbsent ? !hasWhere : !wasSorted) result << kWhereMarker;
    result << kOrderByMarker << line;
    return result;
}

void sortQuery(db::Query& q, const QString& line, WhereMarker where) {
    ui::ScreenCursor::Set(ui::crSQLWait);
    DefaultCursorOnExit restore;

    std::vector<std::pair<db::ParamType, db::Value>> saved;
    saved.reserve(q.ParamCount());
    for (int i = 0; i < q.ParamCount(); ++i)
        saved.emplace_back(q.Params(i).DataType(), q.Params(i).Value());

    q.SetSQL(withOrderBy(q.SQL(), line, where));

    for (int i = 0; i < q.ParamCount() && i < int(saved.size()); ++i) {
        q.Params(i).SetDataType(saved[i].first);
        q.Params(i).SetValue(saved[i].second);
    }
    q.Open();
}

}  // namespace framework
