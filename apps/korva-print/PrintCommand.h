#pragma once
// korva-print: prints bulletins without a window, to a file (grid dump,
// printer bytes, PDF) or to a printer queue.
//
//   korva-print --db DIR --company N [--user U]
//               (--bulletin NNN/YYYY | --from DATE --to DATE)
//               --document NAME [--form text|graphical] [--kind P|T|A]
//               [--grouped 0|1] (--out FILE | --printer QUEUE)
//
// Text form: FILE ending .txt gets the grid dump, .prn the ESC/P bytes, .pdf
// a PDF. Graphical form: .txt gets the page-model dump, .pdf a PDF; a queue
// gets the drawn pages. .xlsx gets the bulletins' report and statement lines
// (LinesWorkbook.h), --document not needed.
// Any failure is one sentence on `err` and status 1.

#include "platform/report/PageModel.h"
#include "platform/report/Render.h"
#include "platform/textprint/TextPrinter.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace korvaprint {

struct Options {
    QString databaseDir;
    double company = 0;
    QString user = QStringLiteral("clerk");
    int bulletinNumber = 0;  // with bulletinYear: one bulletin
    int bulletinYear = 0;
    QDate from, to;  // or a range of days
    QString document;
    QString form = QStringLiteral("text");
    QString kind = QStringLiteral("P");  // P, T, or A (all)
    int grouped = 1;
    QString outFile;
    QString printerQueue;
};

// db-free part of the command line. Throws textprint::Error with the
// sentence to show.
Options parseOptions(const QStringList& args);
QString usage();

// One bulletin chosen for printing, in number order.
struct BulletinRef {
    double id = 0;
    int numero = 0;
    int ano = 0;
    QDate data;
    QString grupoEspecie;
    QString tipoAbate;  // stored kind, "P" when null
};

// A document the command can print in the text form: it writes the pages of
// the selected bulletins through the text printer (already opened by the
// caller).
struct TextDocument {
    QString name;
    std::function<void(textprint::TextPrinter&, const QList<BulletinRef>&, const Options&)> write;
};
// A document the command can print in the graphical form: it lays out the
// selected bulletins one at a time and hands each one's pages to the output,
// so that a long range never holds more than one bulletin's pages.
struct GraphicalDocument {
    QString name;
    std::function<void(report::PageSink&, const QList<BulletinRef>&, const Options&)> write;
};
// The documents available in this build, per form.
const QList<TextDocument>& textDocuments();
const QList<GraphicalDocument>& graphicalDocuments();

// Runs the whole command; returns the exit status.
int run(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace korvaprint
