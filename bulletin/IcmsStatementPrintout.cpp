#include "bulletin/IcmsStatementPrintout.h"

#include "bulletin/IcmsStatementData.h"
#include "bulletin/IcmsStatementReport.h"
#include "bulletin/IcmsStatementText.h"
#include "bulletin/TextFormPrinter.h"
#include "bulletin/StoredLines.h"
#include "bulletin/U_BoletimAbate.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MessageDlg.h"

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

void prepareStatementForm(TF_BoletimAbate& list) {
    const double bulletin = list.MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat();
    ensureStatementLines(storedBulletin(bulletin, list.GerarAgrupado()));
    list.RelatorioDemonstrativo->Abre(bulletin);
}

void previewStatementForm(TF_BoletimAbate& list) {
    prepareStatementForm(list);
    std::unique_ptr<TF_Preview, ui::FormDeleter> preview(ui::CreateForm<TF_Preview>(&list));
    preview->Execute(&list.RelatorioDemonstrativo->ppReport2);
}

}  // namespace bulletin

void TF_BoletimAbate::B_ImprimeDemonstrativoClick(QObject*) {
    if (MainTable->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletim na lista para imprimir o demonstrativo."),
                       ui::mtWarning, ui::mbOK);
        return;
    }
    if (CheckBox1->Checked())
        bulletin::previewStatementForm(*this);
    else
        bulletin::printStatementText(*this);
}
