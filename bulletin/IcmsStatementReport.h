#pragma once
// ppReport2: the ICMS credit statement drawn whole on plain "Ofício" paper
// in landscape: the columns of the official form over the bulletin's stored
// statement lines, the total of the credits, and the block that identifies
// the bulletin, the issuing taxpayer and the signatures.
//
// Owned by the list window. Its data is whatever
// Q_For_DemonstrativoCreditoICMS holds when it is laid out; Abre reopens it
// for a bulletin. The bulletin's number and date come from the list window's
// current bulletin when the summary band prints.

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <QObject>

class TF_BoletimAbate;
namespace db {
class Query;
}

namespace bulletin {

class IcmsStatementReport : public QObject {
    Q_OBJECT
public:
    explicit IcmsStatementReport(TF_BoletimAbate* list);

    db::Query* Q_For_DemonstrativoCreditoICMS = nullptr;
    report::QueryPipeline ppBDE_DemonstrativoCreditoICMS;
    report::Report ppReport2;

    report::Item* ppVariable208 = nullptr;  // bulletin number, "NÚMERO" of the annex
    report::Item* ppVariable209 = nullptr;  // bulletin date, "DE" of the annex
    report::Item* ppVariable10 = nullptr;   // bulletin date, by the signature
    report::Item* ppDBText4 = nullptr;      // kind of the ICMS document of a line

    // Closes the lines' query and opens it on the bulletin's stored lines.
    void Abre(double idBoletimAbate);

    void ppSummaryBand4BeforePrint(report::Band& band);
    void ppDetailBand5AfterPrint(report::Band& band);

private:
    void buildHeader();
    void buildDetail();
    void buildSummary();

    TF_BoletimAbate* list_;
};

}  // namespace bulletin
