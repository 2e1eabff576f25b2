#pragma once
// "statement": the ICMS credit statement of each selected bulletin, as the
// bulletin list window prints it ("Imprimir Demonstrativo"), in either form.
//
// The list window, never shown, stands on the bulletin with the command's
// company, the bulletin's own day as the period, the bulletin's kind of
// slaughter and its grouping (--grouped when it did not record one), so both
// forms of a bulletin agree with each other and with its stored lines. The
// graphical form, like the window, has the database fill a bulletin's stored
// statement lines the first time it is printed.

#include "apps/korva-print/PrintCommand.h"
#include "platform/report/PageModel.h"

namespace korvaprint {

// The text form, one sheet or more per bulletin, on the statement's grid.
void writeStatementText(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                        const Options& options);
// The graphical form (ppReport2), one page or more per bulletin.
void statementForm(report::PageSink& out, const QList<BulletinRef>& bulletins,
                   const Options& options);

}  // namespace korvaprint
