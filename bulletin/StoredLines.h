#pragma once
// The printable lines of a bulletin that the database package stores: the
// report lines (REL_BOLETIM_ABATE) and the ICMS statement lines
// (REL_DEMONSTRATIVO_ICMS). A bulletin has none until the package fills
// them; from then on they are corrected by hand and never filled again.

#include <QDateTime>
#include <QString>
#include <vector>

class TF_BoletimAbate;
namespace db {
class Query;
}

namespace bulletin {

// What the package needs to fill a bulletin's lines: the bulletin's own
// company, day, species group, grouping flag and kind of slaughter.
struct StoredBulletin {
    double id = 0;
    double company = 0;
    QDateTime day;
    double speciesGroup = 0;
    double grouped = 1;                  // 1 per species group, 0 all groups together
    QString kind = QStringLiteral("P");  // "P" or "T"
};

// The bulletin `id` as stored; `grouped` stands in for a grouping flag the
// bulletin did not record, and a bulletin without a kind is "P". Fails with
// db::Error when there is no such bulletin.
StoredBulletin storedBulletin(double id, double grouped);

// Fill the bulletin's lines through the package, which commits its work.
void fillReportLines(const StoredBulletin& bulletin);
void fillStatementLines(const StoredBulletin& bulletin);

// The same for the list's current bulletin (the list's grouping box when the
// bulletin did not record its flag), so the lines are the bulletin's own
// whatever the list's selection shows meanwhile.
void fillReportLines(TF_BoletimAbate& list);
void fillStatementLines(TF_BoletimAbate& list);

// Fill the lines only when the bulletin has none, as its first printout does.
void ensureReportLines(const StoredBulletin& bulletin);
void ensureStatementLines(const StoredBulletin& bulletin);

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

}  // namespace bulletin
