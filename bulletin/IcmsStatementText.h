#pragma once
// The ICMS credit statement in text mode: the rows and the footer placed on
// the 215-column landscape grid of the statement's continuous form (50
// lines a page, 17 characters per inch), line by line as the pre-printed
// boxes expect them.
//
// A page holds the year on line 3, rows from line 5 to line 36, the "TOTAL
// OU TRANSPORTE" figure on line 37 and the identification block on lines 40
// to 46. Rows that do not fit go on to a further sheet of the form, which
// repeats the year and the identification block; the figure of line 37 is
// then the total carried so far, and on the last sheet the total. A row is
// never split between two sheets.

#include "bulletin/IcmsStatementData.h"

#include <QStringList>

namespace textprint {
class TextPrinter;
}

namespace bulletin {

// The lines of the invoice-number column (13 characters wide): the text cut
// after a blank or before a word, so that "101 a 103 e 105" takes
// "101 a 103 e" and "105". A text of 13 characters or fewer is one line.
QStringList invoiceNumberLines(const QString& text);

// Writes the statement onto `printer`, already opened (Abrir) and set to the
// statement's grid; the caller ends the document.
void writeStatementText(textprint::TextPrinter& printer, const StatementHeading& heading,
                        const QList<StatementRow>& rows);

}  // namespace bulletin
