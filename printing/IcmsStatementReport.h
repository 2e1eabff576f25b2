#pragma once
// ppReport2: the ICMS credit statement drawn whole on plain "Ofício" paper
// in landscape: the columns of the official form over the bulletin's stored
// statement lines, the total of the credits, and the block that identifies
// the bulletin, the issuing taxpayer and the signatures.
//
// Its data is the statement model load was last given: the stored lines with
// the company, and the bulletin's number and date for the summary band.

#include "platform/report/Pipeline.h"
#include "printing/FiscalModel.h"
#include "platform/report/Report.h"

#include <QObject>

namespace printing {

class IcmsStatementReport : public QObject {
    Q_OBJECT
public:
    explicit IcmsStatementReport(QObject* owner = nullptr);

    report::TablePipeline ppBDE_DemonstrativoCreditoICMS;
    report::Report ppReport2;

    report::Item* ppVariable208 = nullptr;  // bulletin number, "NÚMERO" of the annex
    report::Item* ppVariable209 = nullptr;  // bulletin date, "DE" of the annex
    report::Item* ppVariable10 = nullptr;   // bulletin date, by the signature
    report::Item* ppDBText4 = nullptr;      // kind of the ICMS document of a line

    // The statement to lay out next.
    void load(const StatementModel& statement);

    void ppSummaryBand4BeforePrint(report::Band& band);
    void ppDetailBand5AfterPrint(report::Band& band);

private:
    void buildHeader();
    void buildDetail();
    void buildSummary();

    QString bulletinName_;
    QDate bulletinDay_;
};

}  // namespace printing
