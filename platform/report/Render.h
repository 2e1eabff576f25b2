#pragma once
// The one paint path of the report engine: paintPage draws a laid-out page
// with a QPainter in millimetres. The viewer, the PDF writer, the printer
// and the image of a page all go through it; none of them changes the page.

#include "platform/report/PageModel.h"

#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// Draws `page` with its top left corner at the painter's origin; one
// millimetre is `unitsPerMm` painter units.
void paintPage(QPainter& painter, const Page& page, double unitsPerMm);

// An image of one page at `dpi` dots per inch, white paper.
QImage renderPage(const Page& page, double dpi);

// Writes the document as a PDF (fonts embedded, text selectable). Throws
// std::runtime_error with a Portuguese message when the file cannot be written.
void writePdf(const Document& document, const QString& path);

// Prints on a printer already set up (paper follows each page's size).
void printDocument(const Document& document, QPrinter& printer);

// Asks for a printer through the system print dialog and prints; false when
// the user cancels. Tests replace the dialog through setPrintDialog.
bool printWithDialog(const Document& document, QWidget* parent);
using PrintDialogHook = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setPrintDialog(PrintDialogHook hook);  // empty: the system dialog

}  // namespace report
