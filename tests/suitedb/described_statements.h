#pragma once
// The statements the module runs against the suite database, as the module
// writes them, with parameter values for a bulletin of the test data.

#include <QString>
#include <QVariantMap>
#include <vector>

struct DescribedStatement {
    const char* name;
    QString sql;
    QVariantMap params;  // names without colon
    bool returnsRows = true;
};

// Values: bulletin id, its day, company, company state, group.
std::vector<DescribedStatement> describedStatements(double bulletin, const QDate& day,
                                                    double company, const QString& uf,
                                                    double group);
