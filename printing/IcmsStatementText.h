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
// then the total carried so far, and on the last sheet the total. A row
// goes whole to the next sheet, unless it alone is taller than a sheet: its
// document numbers then go on in the next one, so nothing is ever written
// past the form. Each text is cut to its box.
//
// The rows are the statement's stored lines, the same the drawn form prints.

#include "printing/FiscalModel.h"

#include <QStringList>

namespace textprint {
class TextPrinter;
}

namespace printing {

// The lines of the invoice-number column (13 characters wide): the text cut
// after a blank or before a word, so that "101 a 103 e 105" takes
// "101 a 103 e" and "105". A text of 13 characters or fewer is one line.
QStringList invoiceNumberLines(const QString& text);

// Writes the statement onto `printer`, already opened (Abrir) and set to the
// statement's grid; the caller ends the document.
void writeStatementText(textprint::TextPrinter& printer, const StatementModel& statement);

// The whole document on `printer`: the statement's grid, Abrir, the sheets,
// and Fechar.
void printStatementText(textprint::TextPrinter& printer, const StatementModel& statement);

}  // namespace printing
