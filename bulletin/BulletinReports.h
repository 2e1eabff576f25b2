#pragma once
// The bulletin drawn whole on plain "Ofício" paper, boxes, titles and data:
// ppReport1, the full bulletin (page 1: issuer, cattle bought in the state
// with box II, cattle bought in other states with box IV; page 2: cattle
// movement, mechanical counters, observation, declaration, the tax office's
// endorsement), and ppReport3, the one-page bulletin of the ordinance form,
// without credit columns.
//
// Both read the bulletin's stored report lines (REL_BOLETIM_ABATE) through
// Q_For_Empresa (header data and the own-state lines) and Q_For_OutraUF
// (the other-state lines); the movement figures are computed when the
// movement band prints. Prepara opens the queries for a bulletin (after
// the lines exist, see ensureReportLines of StoredLines.h) and Escolhido picks the report
// by the company's ordinance parameter. The object owns queries,
// pipelines and reports.

#include "bulletin/BulletinPrintData.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <QObject>
#include <memory>

namespace db {
class Query;
}

namespace bulletin {

class BulletinReports : public QObject {
public:
    explicit BulletinReports(QObject* owner = nullptr);
    ~BulletinReports() override;

    db::Query* Q_For_Empresa = nullptr;
    db::Query* Q_For_OutraUF = nullptr;
    std::unique_ptr<report::QueryPipeline> ppBDE_Empresa;
    std::unique_ptr<report::QueryPipeline> ppBDE_OutraUF;
    report::Report ppReport1;
    report::Report ppReport3;
    report::Item* myCheckBox1 = nullptr;  // ppReport1, "Próprio"
    report::Item* myCheckBox2 = nullptr;  // ppReport1, "de Terceiro"
    report::Item* myCheckBox3 = nullptr;  // ppReport3, "Próprio"
    report::Item* myCheckBox4 = nullptr;  // ppReport3, "de Terceiro"

    // Ticks the boxes by the kind chosen and opens the two queries.
    void Prepara(const BulletinToPrint& bulletin);
    // ppReport3 when the company's parameters ask for the ordinance form,
    // else ppReport1.
    report::Report& Escolhido();

    // The movement figures, as last computed by a movement band.
    CattleMovement Movimento;

    // The band handlers that compute the movement figures.
    void ppTitleBand2BeforePrint(report::Band& band);
    void ppDetailBand7BeforePrint(report::Band& band);

private:
    void buildReport1();
    void buildReport3();
    void computeMovement();

    BulletinToPrint b_;
};

// The ordinance switch of a company: PORTARIA_BOLETIM_ABATE of its parameters.
bool usesOrdinanceForm(double company);

// The statements of the two reports.
QStringList forEmpresaSql();
QStringList forOutraUfSql();
QStringList movementSql();

}  // namespace bulletin
