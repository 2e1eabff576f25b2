#pragma once
// The producer invoices of one cattle purchase, as the text-mode printouts
// need them: their numbers as one text with runs collapsed ("101 a 103 e
// 105"), read by TF_BoletimAbate::Concatena_NFP.

#include <QList>
#include <QStringList>

namespace bulletin {

// Numbers in the order read: a number equal to the previous one plus 1
// continues a run, any other (a repeated one too) starts a new run; a run
// of one is the number, a longer run "first a last"; runs joined by " e ".
// No number gives "0". Numbers are written in the shortest general form.
QString collapseInvoiceNumbers(const QList<double>& numbers);

// The producer invoices of a purchase order, producer, rural property and
// kind of slaughter, by invoice number, with the sums over all of them.
QStringList producerInvoiceSql();

}  // namespace bulletin
