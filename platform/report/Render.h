#pragma once
// The one paint path of the report engine: paintPage draws a laid-out page
// with a QPainter in millimetres. The viewer, the PDF writer, the printer
// and the image of a page all go through it; none of them changes the page.

#include "platform/report/PageModel.h"
#include "platform/report/ReportExport.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// Draws `page` with its top left corner at the painter's origin; one
// millimetre is `unitsPerMm` painter units.
void paintPage(QPainter& painter, const Page& page, double unitsPerMm);

// An image of one page at `dpi` dots per inch, white paper.
KORVA_REPORT_EXPORT QImage renderPage(const Page& page, double dpi);

// Where laid-out pages go one after another: one output made of the pages of
// several documents (a range of bulletins), each painted as it arrives, so
// that no more than one document's pages need to be held at a time.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Takes the pages of `part`; the first part's title names the output
    // unless the sink was given one.
    virtual void add(const Document& part) = 0;
    // Ends the output; nothing is written or printed before. Throws
    // std::runtime_error with a Portuguese message when it cannot be made.
    virtual void finish() = 0;
};

// A PDF (fonts embedded, text selectable) at `path`, written whole at finish().
class KORVA_REPORT_EXPORT PdfSink : public PageSink {
public:
    explicit PdfSink(const QString& path, const QString& title = {});
    ~PdfSink() override;
    void add(const Document& part) override;
    void finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One job on a printer already set up (paper follows each page's size).
class KORVA_REPORT_EXPORT PrinterSink : public PageSink {
public:
    explicit PrinterSink(QPrinter& printer, const QString& title = {});
    ~PrinterSink() override;
    void add(const Document& part) override;
    void finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Writes the document as a PDF through a PdfSink.
KORVA_REPORT_EXPORT void writePdf(const Document& document, const QString& path);

// Prints on a printer already set up, through a PrinterSink.
void printDocument(const Document& document, QPrinter& printer);

// Asks for a printer through the system print dialog and prints; false when
// the user cancels. Tests replace the dialog through setPrintDialog.
KORVA_REPORT_EXPORT bool printWithDialog(const Document& document, QWidget* parent);
using PrintDialogHook = std::function<bool(QPrinter& printer, QWidget* parent)>;
KORVA_REPORT_EXPORT void setPrintDialog(PrintDialogHook hook);  // empty: the system dialog

}  // namespace report
