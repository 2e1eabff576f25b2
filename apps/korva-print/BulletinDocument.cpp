#include "apps/korva-print/BulletinDocument.h"

#include "bulletin/BulletinPrintData.h"
#include "bulletin/BulletinReports.h"
#include "bulletin/BulletinTextPrintout.h"
#include "bulletin/TextFormPrinter.h"
#include "platform/report/Layout.h"

namespace korvaprint {

namespace {

// Each bulletin is printed as the list window shows it under its own kind.
// --grouped stands in for a grouping the bulletin did not record.
bulletin::BulletinToPrint bulletinToPrint(const BulletinRef& ref, const Options& options) {
    return bulletin::loadBulletinToPrint(ref.id,
                                         ref.tipoAbate == QLatin1String("T")
                                             ? bulletin::KindChoice::Terceiro
                                             : bulletin::KindChoice::Proprio,
                                         options.grouped);
}

}  // namespace

void writeBulletins(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                    const Options& options) {
    // The form's settings; the command's own choices stay.
    const QString title = printer.TitulodoRelatorio;
    const bool progress = printer.MostrarProgresso;
    bulletin::setUpBulletinTextPrinter(printer);
    printer.TitulodoRelatorio = title;
    printer.MostrarProgresso = progress;
    bulletin::OwnBulletinTextQueries queries;
    bool first = true;
    for (const BulletinRef& ref : bulletins) {
        const bulletin::BulletinToPrint b = bulletinToPrint(ref, options);
        bulletin::BulletinTextPrintout(b, queries.queries(),
                                       bulletin::originStateOfInvoices(b.TipoAbate()))
            .Escreve(printer, !first);
        first = false;
    }
}

report::Document layOutBulletins(const QList<BulletinRef>& bulletins, const Options& options) {
    bulletin::BulletinReports reports;
    report::Document all;
    for (const BulletinRef& ref : bulletins) {
        const bulletin::BulletinToPrint b = bulletinToPrint(ref, options);
        bulletin::ensureReportLines(b.lines);
        reports.Prepara(b);
        report::Report& chosen = reports.Escolhido();
        report::Document one = report::layout(chosen);
        if (all.title.isEmpty()) all.title = one.title;
        for (report::Page& page : one.pages) all.pages.push_back(std::move(page));
    }
    return all;
}

}  // namespace korvaprint
