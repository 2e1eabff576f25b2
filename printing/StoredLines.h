#pragma once
// The printable lines of a bulletin that the database package stores: the
// report lines (REL_BOLETIM_ABATE) and the ICMS statement lines
// (REL_DEMONSTRATIVO_ICMS). A bulletin has none until the package fills
// them; from then on they are corrected by hand and never filled again.

#include "printing/FiscalModel.h"

#include <QString>
#include <vector>

namespace db {
class Query;
}

namespace printing {

// Fill the bulletin's lines through the package, which commits its work.
void fillReportLines(const BulletinKey& bulletin);
void fillStatementLines(const BulletinKey& bulletin);

// Fill the lines only when the bulletin has none, as its first printout does;
// true when they were filled now.
bool ensureReportLines(const BulletinKey& bulletin);
bool ensureStatementLines(const BulletinKey& bulletin);

// Opens `q` (on "Data_Base") over the bulletin's stored lines in the order
// they print: the report lines of the company's state ("DE") before those
// of other states ("FE"), the statement lines by invoice number. The
// statement's NUMERO_GRID holds the whole document text here.
void openReportLines(db::Query& q, double bulletinId);
void openStatementLines(db::Query& q, double bulletinId);

// A column of the lines as the maintenance grids show them.
struct LineColumn {
    const char* field;
    const char* title;  // UTF-8
    int width;          // pixels
    const char* mask;   // display format of the amount, or nullptr
};
// The columns in their order on the grids.
const std::vector<LineColumn>& reportLineColumns();
const std::vector<LineColumn>& statementLineColumns();
// Gives the amounts of an open query of lines their display formats.
void setLineMasks(db::Query& q, const std::vector<LineColumn>& columns);

// The taxed value ("Valor Tributado", VALOR_TOTAL) of a report line: its
// heads (QUANTIDADE) at its unit value (VALOR_UNITARIO), to the cent. The
// line's credit (VALOR_CREDITO) follows from the rates of the purchases it
// sums, which the line does not keep: it is never derived from the line.
double taxedValue(double quantity, double unitValue);

}  // namespace printing
