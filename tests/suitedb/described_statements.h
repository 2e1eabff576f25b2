#pragma once
// The statements the module runs against the suite database, taken from the
// module's own code, with parameter values for a bulletin of the test data;
// besides them the bulletin package's statements that took over the credit
// and settlement queries the printouts once ran.

#include "platform/db/UpdateSQL.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace db {
class Query;
}

// A change a window saves through its update object, which makes the
// statement at save time from the columns that changed: the row of the
// described statement's result whose `key` holds `keyValue` (the first row
// when `key` is empty) is changed and the update object applied.
struct DescribedWrite {
    enum class Kind { Modify, Delete };
    db::UpdateSQL update;
    Kind kind = Kind::Modify;
    QString key;
    QVariant keyValue;
    QVariantMap values;  // Modify: the new values, each different from the one read
};

struct DescribedStatement {
    QString name;
    QString sql;
    QVariantMap params;  // names without colon
    bool returnsRows = true;
    std::optional<DescribedWrite> write;  // sql then reads the rows it changes
};

// Values: bulletin id, its day, company, company state, group.
std::vector<DescribedStatement> describedStatements(double bulletin, const QDate& day,
                                                    double company, const QString& uf,
                                                    double group);

// Saves `write` over the rows of `q`, open on its described statement, as the
// window does: cached, then applied and committed.
void applyWrite(db::Query& q, DescribedWrite& write);
