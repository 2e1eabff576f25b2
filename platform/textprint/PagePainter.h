#pragma once
// Drawn pages: one paint path for the preview, PDF and graphical printers.
// A page is drawn from its cell grid (PageGrid.h) in the monospaced typeface
// of the settings: each run starts at its first cell and advances by its own
// pitch, as the dot-matrix printer prints it.

#include "platform/textprint/TextPrinter.h"
#include "platform/textprint/TextprintExport.h"

#include <QSizeF>

class QPainter;
class QPrinter;

namespace textprint {

// Drawing units: 1/720 inch.
inline constexpr double kUnitsPerInch = 720;

// The paper of the settings (size and orientation) in drawing units.
KORVA_TEXTPRINT_EXPORT QSizeF paperSize(const TextPrinterSettings& settings);

// Draws one page with the painter's origin at the paper's top left corner
// and one painter unit = 1/720 inch: the grid starts inside the margins and,
// with ReduzParaCaber, is shrunk (never enlarged) to fit inside them.
// Paints nothing outside the page's texts: the caller lays the paper.
KORVA_TEXTPRINT_EXPORT void paintPage(QPainter& painter, const Page& page,
                                      const TextPrinterSettings& settings);

// The pages as a PDF file. Error when the file cannot be written.
KORVA_TEXTPRINT_EXPORT void writePdf(const Document& document, const QString& path,
                                     const std::function<void(int page)>& progress = {});
// The pages drawn on a printer already set up by the caller.
void printDrawn(const Document& document, QPrinter& printer,
                const std::function<void(int page)>& progress = {});

}  // namespace textprint
