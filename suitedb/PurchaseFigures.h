#pragma once
// Figures the bulletin package computes per purchase, the same way the
// text-mode printouts compute them from the day's slaughter queries.

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

namespace suitedb::detail {

// Summary of the producer invoices of a purchase (order, producer, property).
struct ProducerInvoiceSummary {
    bool found = false;
    QString numbers = QStringLiteral("0");  // "101 a 103 e 105"
    QString serie, city, uf;                // of the invoice with the highest number
    double totalBase = 0, totalIcms = 0, rate = 0;
    QDateTime issued;
};
ProducerInvoiceSummary summarizeProducerInvoices(db::Connection& conn, double order,
                                                 double producer, double property,
                                                 const QString& kind);

// Consecutive numbers collapsed into runs: 101 a 103 e 105.
QString numberRuns(const QList<double>& sortedNumbers);

// One other-state row of the day: its value with the ICMS of origin and its
// credit, never more than the row's rate applied to that value.
struct OtherStateRow {
    double quantity = 0, rate = 0, totalItem = 0, rowCredit = 0, weight = 0;
    double order = 0, producer = 0, property = 0, entryInvoice = 0, species = 0;
    double specialRegime = 0;
};
struct OtherStateCredit {
    double value = 0;  // TOTAL_ITEM + ICMS of the producer invoices
    double credit = 0;
};
OtherStateCredit otherStateCredit(db::Connection& conn, const OtherStateRow& row,
                                  const QString& kind);

}  // namespace suitedb::detail
