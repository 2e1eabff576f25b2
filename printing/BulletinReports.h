#pragma once
// The bulletin drawn whole on plain "Ofício" paper, boxes, titles and data:
// ppReport1, the full bulletin (page 1: issuer, cattle bought in the state
// with box II, cattle bought in other states with box IV; page 2: cattle
// movement, mechanical counters, observation, declaration, the tax office's
// endorsement), and ppReport3, the one-page bulletin of the ordinance form,
// without credit columns.
//
// Both print the bulletin's fiscal model: its header and company, its
// stored report lines with the certificates of boxes II and IV (ppReport1),
// the block totals and the cattle movement A to E, exactly as the text form
// prints them. prepare hands the model to the pipelines and chosen picks
// the report by the company's ordinance parameter. The object owns
// pipelines and reports.

#include "printing/FiscalModel.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <QObject>
#include <memory>

namespace printing {

class BulletinReports : public QObject {
public:
    explicit BulletinReports(QObject* owner = nullptr);
    ~BulletinReports() override;

    // The bulletin and its company, one row; the lines of the company's
    // state and of other states, each with its block's certificates after
    // them (ppReport1) or without (ppReport3, which has no credit columns).
    report::TablePipeline ppBDE_Cabecalho;
    report::TablePipeline ppBDE_Empresa;
    report::TablePipeline ppBDE_OutraUF;
    report::TablePipeline ppBDE_EmpresaLinhas;
    report::TablePipeline ppBDE_OutraUFLinhas;
    report::Report ppReport1;
    report::Report ppReport3;
    report::Item* myCheckBox1 = nullptr;  // ppReport1, "Próprio"
    report::Item* myCheckBox2 = nullptr;  // ppReport1, "de Terceiro"
    report::Item* myCheckBox3 = nullptr;  // ppReport3, "Próprio"
    report::Item* myCheckBox4 = nullptr;  // ppReport3, "de Terceiro"

    // Ticks the box of the bulletin's kind and hands its model to the
    // pipelines and the movement figures.
    void prepare(const BulletinFiscalModel& bulletin);
    // ppReport3 when the company's parameters ask for the ordinance form,
    // else ppReport1.
    report::Report& chosen();

    // The band handlers that put the movement figures on the page.
    void ppTitleBand2BeforePrint(report::Band& band);
    void ppDetailBand7BeforePrint(report::Band& band);

private:
    void buildReport1();
    void buildReport3();

    CattleMovement movement_;
    double company_ = 0;
};

// The ordinance switch of a company: PORTARIA_BOLETIM_ABATE of its parameters.
bool usesOrdinanceForm(double company);

// Room for a bulletin's observation on the drawn form a company prints:
// whole lines of its box, and the lines `text` needs there. The box does
// not grow, so an observation that needs more lines would lose its end.
struct ObservationRoom {
    int lines = 0;
    int needed = 0;
    bool fits() const { return needed <= lines; }
};
ObservationRoom observationRoom(const QString& text, bool ordinanceForm);

}  // namespace printing
