#pragma once
// The printable lines of a bulletin that the database package stores: the
// report lines (REL_BOLETIM_ABATE) and the ICMS statement lines
// (REL_DEMONSTRATIVO_ICMS). A bulletin has none until the package fills
// them; from then on they are corrected by hand and never filled again.

#include <QDate>
#include <QString>

class TF_BoletimAbate;

namespace bulletin {

// Whose lines are filled: the bulletin, its day, company and species group,
// the grouping flag and the kind of slaughter ("P" or "T") it was made with.
struct StoredLinesOwner {
    double bulletin = 0;
    QDate day;
    double company = 0;
    double speciesGroup = 0;
    double grouped = 1;
    QString kind = QStringLiteral("P");
};

// Fill the lines of the list's current bulletin through the package, which
// commits its work. The bulletin's own company, day, species group, kind of
// slaughter and grouping flag are passed (the list's grouping box when the
// bulletin did not record its flag), so the lines are the bulletin's own
// whatever the list's selection shows meanwhile.
void fillReportLines(TF_BoletimAbate& list);
void fillStatementLines(TF_BoletimAbate& list);

// The same for a bulletin named by its values (printing without the list).
StoredLinesOwner storedLinesOwnerOf(TF_BoletimAbate& list);
void fillReportLines(const StoredLinesOwner& owner);

}  // namespace bulletin
