#include "apps/korva-print/BulletinDocument.h"

#include "platform/report/Layout.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/TextFormPrinter.h"

namespace korvaprint {

namespace {

// Each bulletin under its own kind and recorded grouping; --grouped stands
// in for a grouping the bulletin did not record.
printing::BulletinFiscalModel modelOf(const BulletinRef& ref, const Options& options) {
    return printing::loadBulletinModel(printing::bulletinKey(ref.id, options.grouped));
}

}  // namespace

void writeBulletins(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                    const Options& options) {
    // The form's settings; the command's own choices stay.
    const QString title = printer.TitulodoRelatorio;
    const bool progress = printer.MostrarProgresso;
    printing::setUpBulletinTextPrinter(printer);
    printer.TitulodoRelatorio = title;
    printer.MostrarProgresso = progress;
    bool first = true;
    for (const BulletinRef& ref : bulletins) {
        const printing::BulletinFiscalModel b = modelOf(ref, options);
        printing::BulletinTextPrintout(b).write(printer, !first);
        first = false;
    }
}

void layOutBulletins(report::PageSink& out, const QList<BulletinRef>& bulletins,
                     const Options& options) {
    printing::BulletinReports reports;
    for (const BulletinRef& ref : bulletins) {
        reports.prepare(modelOf(ref, options));
        out.add(report::layout(reports.chosen()));
    }
}

}  // namespace korvaprint
