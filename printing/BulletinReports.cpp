/*
 * Feeds the two drawn bulletin forms with data. prepare turns one fiscal model into rows for the
 * five pipelines, ticks the kind's boxes, and keeps the company and the movement figures for
 * later. chosen then asks the database which form that company prints, and the band handlers write
 * the kept figures into the report as its bands come up. So prepare has to run before chosen and
 * before either report prints; another prepare replaces everything the former one left.
 */
#include "printing/BulletinReports.h"

#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/report/TextMetrics.h"
#include "printing/BulletinForms_p.h"
#include "printing/BulletinStatements.h"
#include "platform/format/WallClock.h"

namespace printing {

using namespace forms;

// Both counts use the font and width that observationFont and kObservationWidth fix for the two
// forms; only the height differs. The cast drops a part line, since a line cut by the box's edge
// is no room: at a line height of 3 mm, 13.8 mm would give 4.6 and so 4 lines.
ObservationRoom observationRoom(const QString& text, bool ordinanceForm) {
    const report::FontSpec font = observationFont();
    const double height = ordinanceForm ? kObservationHeight3 : kObservationHeight1;
    ObservationRoom room;
    room.lines = int(height / report::lineHeight(font));
    // An empty text is not wrapped at all but counts as 0 lines, so it fits any box.
    room.needed = text.isEmpty() ? 0 : int(report::wrapText(text, font, kObservationWidth).size());
    return room;
}

bool usesOrdinanceForm(double company) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(ordinanceSwitchSql());
    q.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(company);
    q.Open();
    // IsEmpty is tested first because a company without a parameter row has no field to read; it
    // gets the full form, as does one whose switch is 0.
    return !q.IsEmpty() && q.FieldByName("PORTARIA_BOLETIM_ABATE").AsFloat() != 0;
}

// ---- the reports ----

namespace {

// The names pair with the values of headerRow by position alone. A field added, dropped or moved
// here needs the same change there, or the form prints values under the wrong names.
const QStringList kHeaderFields = {"NUMERO_ANO",
                                   "RAZAO_EMPRESA",
                                   "INSCRICAO_ESTADUAL",
                                   "ENDERECO",
                                   "CGC",
                                   "CIDADE",
                                   "UF",
                                   "CNAE",
                                   "DESCRICAO_ESPECIE_GRUPO",
                                   "DATA",
                                   "PORTARIA_CAT",
                                   "ANO_PORTARIA_CAT",
                                   "NUMERO_BOLETIM_ANTERIOR",
                                   "DESCRICAO_SAIDA1",
                                   "DESCRICAO_SAIDA2",
                                   "OBSERVACAO"};

// Seven columns of the row itself, then four totals of its block. blockRows fills them by position
// in this order.
const QStringList kLineFields = {"DESCRICAO_ESPECIE_GADO",
                                 "QUANTIDADE",
                                 "VALOR_UNITARIO",
                                 "VALOR_TOTAL",
                                 "PESO",
                                 "NUMERO_CERTIFICADO",
                                 "VALOR_CREDITO",
                                 "TOTAL_QUANTIDADE",
                                 "TOTAL_VALOR_TOTAL",
                                 "TOTAL_PESO",
                                 "TOTAL_VALOR_CREDITO"};

QVariantList headerRow(const BulletinFiscalModel& b) {
    const Company& c = b.company;
    return {b.name(),
            c.razaoSocial,
            c.inscricaoEstadual,
            c.endereco,
            c.cgc,
            c.cidade,
            c.uf,
            c.cnae,
            b.groupDescription,
            format::wallClock(b.key.day),
            c.portariaCat,
            c.anoPortariaCat,
            b.previous.name(),
            b.exit1Description,
            b.exit2Description,
            b.observacao};
}

// A block's rows: its lines, then (when asked) its certificates, each row
// carrying the block's totals as the forms' SOMAS rows print them.
std::vector<QVariantList> blockRows(const std::vector<ReportLine>& lines,
                                    const std::vector<Certificate>* certificates,
                                    const BlockTotals& totals) {
    // Same order as the four TOTAL_ fields at the end of kLineFields.
    const QVariantList sums = {totals.heads, totals.value, totals.weight, totals.credit};
    std::vector<QVariantList> rows;
    // A line leaves the certificate number null and a certificate leaves the first five columns
    // null, while both put their credit in the same column. Three lines and two certificates give
    // five rows, all ending in the same four totals.
    for (const ReportLine& l : lines)
        rows.push_back(QVariantList{l.species, l.quantity, l.unitValue, l.totalValue, l.weight,
                                    QVariant(), l.credit} +
                       sums);
    if (certificates)
        for (const Certificate& c : *certificates)
            rows.push_back(QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                        c.number, c.credit} +
                           sums);
    return rows;
}

}  // namespace

BulletinReports::BulletinReports(QObject* owner) : QObject(owner) {
    buildReport1();
    buildReport3();
}

BulletinReports::~BulletinReports() = default;

// Company and movement are stored in members because chosen and the band handlers run later and
// are not given the bulletin.
void BulletinReports::prepare(const BulletinFiscalModel& bulletin) {
    company_ = bulletin.key.company;
    movement_ = bulletin.movement;
    const bool own = bulletin.key.ownSlaughter();
    // Each form has its own pair of boxes, and one flag drives both pairs, so exactly one box of a
    // pair is ticked. The four pointers start null and are written through here untested: they
    // must be set by now.
    myCheckBox1->Value = myCheckBox3->Value = own;
    myCheckBox2->Value = myCheckBox4->Value = !own;
    ppBDE_Cabecalho.SetRows(kHeaderFields, {headerRow(bulletin)});
    const BlockTotals upper = bulletin.upperTotals();
    const BlockTotals lower = bulletin.lowerTotals();
    ppBDE_Empresa.SetRows(kLineFields, blockRows(bulletin.ownState, &bulletin.creditUsed, upper));
    ppBDE_OutraUF.SetRows(kLineFields,
                          blockRows(bulletin.otherStates, &bulletin.graphicAccount, lower));
    // The ordinance form has no credit columns: its totals are the lines'.
    BlockTotals ownLines = upper, otherLines = lower;
    // The credit slot is set to 0 rather than left out, since kLineFields still names it and the
    // values go by position. The nullptr passed below leaves the certificates out of these rows.
    ownLines.credit = otherLines.credit = 0;
    ppBDE_EmpresaLinhas.SetRows(kLineFields, blockRows(bulletin.ownState, nullptr, ownLines));
    ppBDE_OutraUFLinhas.SetRows(kLineFields, blockRows(bulletin.otherStates, nullptr, otherLines));
}

// Runs the parameter query on every call, so a changed switch counts from the next call on. The
// report belongs to this object and must not be used after it.
report::Report& BulletinReports::chosen() {
    return usesOrdinanceForm(company_) ? ppReport3 : ppReport1;
}

namespace {

// The movement figures into a report's variables, named in the order A,
// this state, other states, B, C, slaughtered, exits alive, exit 1, exit 2,
// D, E.
void setFigures(report::Band& band, const CattleMovement& m, const QStringList& names) {
    // values[i] goes to the item called names[i], so a list may hold at most these eleven names.
    // The item numbers do not follow the order: in kFigures1 exit 1, at index 7, is ppVariable11,
    // while D, at index 9, is ppVariable8. A name the band does not have is skipped.
    const double values[] = {m.A,     m.entriesHere, m.entriesOther, m.B(),
                             m.C(),   m.slaughtered, m.exitsAlive,   m.exit1,
                             m.exit2, m.D(),         m.E()};
    for (int i = 0; i < names.size(); ++i)
        if (report::Item* item = band.FindItem(names[i])) item->Value = values[i];
}

const QStringList kFigures1 = {"ppVariable1",  "ppVariable2", "ppVariable3", "ppVariable4",
                               "ppVariable5",  "ppVariable6", "ppVariable7", "ppVariable11",
                               "ppVariable12", "ppVariable8", "ppVariable9"};
const QStringList kFigures3 = {"ppVariable29", "ppVariable30", "ppVariable31", "ppVariable32",
                               "ppVariable33", "ppVariable34", "ppVariable35", "ppVariable38",
                               "ppVariable39", "ppVariable36", "ppVariable37"};

}  // namespace

void BulletinReports::ppTitleBand2BeforePrint(report::Band& band) {
    setFigures(band, movement_, kFigures1);
}

void BulletinReports::ppDetailBand7BeforePrint(report::Band& band) {
    // ppReport3 shows the movement in its summary band, on the same page.
    if (report::Band* summary = ppReport3.FirstBand(report::BandKind::Summary))
        setFigures(*summary, movement_, kFigures3);
    (void)band;
}

}  // namespace printing
