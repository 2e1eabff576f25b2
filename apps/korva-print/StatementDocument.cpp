/*
 * Prints the ICMS credit statement of each bulletin, as text or as drawn pages. Both forms load
 * the same model through statementOf, so they show the same figures.
 */
#include "apps/korva-print/StatementDocument.h"

#include "platform/report/Layout.h"
#include "printing/FiscalModel.h"
#include "printing/IcmsStatementReport.h"
#include "printing/IcmsStatementText.h"
#include "printing/TextFormPrinter.h"

namespace korvaprint {

namespace {

const QString kTitle = QStringLiteral("Demonstrativo de Crédito do ICMS");

// The statement of a bulletin depends on the bulletin alone: its own key,
// whatever range or kind the command was given.
printing::StatementModel statementOf(const BulletinRef& ref, const Options& options) {
    return printing::loadStatementModel(printing::bulletinKey(ref.id, options.grouped));
}

}  // namespace

void writeStatementText(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                        const Options& options) {
    // The form's setup may change this setting, so the caller's choice is kept and put back.
    const bool progress = printer.MostrarProgresso;
    printing::setUpTextFormPrinter(printer, printing::kStatementForm, kTitle);
    printer.MostrarProgresso = progress;
    bool first = true;
    for (const BulletinRef& b : bulletins) {
        const printing::StatementModel statement = statementOf(b, options);
        // The break goes before each bulletin but the first, which avoids a blank sheet at either
        // end.
        if (!first) printer.Novapagina();
        first = false;
        printing::writeStatementText(printer, statement);
    }
}

void statementForm(report::PageSink& out, const QList<BulletinRef>& bulletins,
                   const Options& options) {
    // One report object serves all the bulletins: load gives it the next statement, and layout
    // must follow before the next load.
    printing::IcmsStatementReport report;
    for (const BulletinRef& b : bulletins) {
        report.load(statementOf(b, options));
        report::Document one = report::layout(report.ppReport2);
        one.title = kTitle;
        out.add(one);
    }
}

}  // namespace korvaprint
