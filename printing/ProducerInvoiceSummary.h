#pragma once
// The producer invoices of one cattle purchase: their numbers as one text
// with runs collapsed ("101 a 103 e 105") and the data of the last of them,
// as the producer-invoice summary of the list window (Concatena_NFP) shows
// them.

#include <QDateTime>
#include <QList>
#include <QString>

namespace printing {

// Numbers in the order read: a number equal to the previous one plus 1
// continues a run, any other (a repeated one too) starts a new run; a run
// of one is the number, a longer run "first a last"; runs joined by " e ".
// No number gives "0". Numbers are written in the shortest general form.
QString collapseInvoiceNumbers(const QList<double>& numbers);

// What a purchase's producer invoices say. "Last" is the invoice with the
// highest number; a purchase without invoices has the numbers "0", empty
// texts, zero figures and the zero date-time.
struct ProducerInvoices {
    QString numbers = QStringLiteral("0");
    QString serie;         // of the last invoice
    QString city;          // of the rural property
    QString uf;            // its state: where the cattle came from
    double totalBase = 0;  // sum of VALOR_TOTAL
    double totalIcms = 0;  // sum of VALOR_ICMS
    double rate = 0;       // ALIQUOTA_ICMS of the last invoice
    QDateTime issued;      // DATA_EMISSAO of the last invoice
};

// Reads them on "Data_Base"; a database error passes.
ProducerInvoices summarizeProducerInvoices(double order, double producer, double property,
                                           const QString& kind);

}  // namespace printing
