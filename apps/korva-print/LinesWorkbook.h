#pragma once
// korva-print's spreadsheet output (--out FILE.xlsx): for each selected
// bulletin a sheet of its report lines and a sheet of its ICMS statement
// lines, each headed by the bulletin's data. The lines are the stored ones;
// a bulletin without any gets them from the database package first, as its
// first printout would.

#include "apps/korva-print/PrintCommand.h"

namespace korvaprint {

// True when --out names a spreadsheet file.
bool isSpreadsheetOut(const Options& o);

// Writes the workbook to o.outFile. Throws spreadsheet::Error when the file
// cannot be written (the file is then left as it was), db::Error for the database.
void writeLinesWorkbook(const Options& o, const QList<BulletinRef>& bulletins);

}  // namespace korvaprint
