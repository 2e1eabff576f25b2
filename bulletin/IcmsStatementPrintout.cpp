#include "bulletin/IcmsStatementPrintout.h"

#include "bulletin/IcmsStatementData.h"
#include "bulletin/IcmsStatementText.h"
#include "bulletin/TextFormPrinter.h"
#include "bulletin/U_BoletimAbate.h"
#include "platform/textprint/TextPrinter.h"

namespace bulletin {

void printStatementText(TF_BoletimAbate& list) {
    textprint::TextPrinter& printer = *list.RDprint2;
    // The rows are read before the document opens: a database error then
    // leaves no half-written document behind.
    const QList<StatementRow> rows = list.DemonstrativoICMS->Linhas();
    printer.TamanhoQteLinhas = kStatementForm.linhas;
    printer.Abrir();
    writeStatementText(printer, list.DemonstrativoICMS->Cabecalho(), rows);
    // The sheet opened here stays blank: the text printer drops a last page
    // nothing was written on, so no blank form is fed.
    printer.Novapagina();
    printer.Fechar();
}

}  // namespace bulletin
