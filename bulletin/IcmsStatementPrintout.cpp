/*
 * Prints the ICMS statement of the list's current bulletin, either as text written to RDprint2 or
 * as a form loaded into statementReport and previewed; the button handler refuses a list without a
 * row, then picks the route from CheckBox1.
 */
#include "bulletin/IcmsStatementPrintout.h"

#include "bulletin/BulletinPrintoutOfList.h"
#include "bulletin/U_BoletimAbate.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MessageDlg.h"
#include "printing/IcmsStatementReport.h"
#include "printing/IcmsStatementText.h"

namespace bulletin {

void printStatementText(TF_BoletimAbate& list) {
    // The statement is read before the document opens: a database error then
    // leaves no half-written document behind.
    const printing::StatementModel statement =
        printing::loadStatementModel(currentBulletinKey(list));
    printing::printStatementText(*list.RDprint2, statement);
}

void prepareStatementForm(TF_BoletimAbate& list) {
    list.statementReport->load(printing::loadStatementModel(currentBulletinKey(list)));
}

void previewStatementForm(TF_BoletimAbate& list) {
    // Loading first means that a failed read throws before a preview window exists.
    prepareStatementForm(list);
    // The pointer releases the window on return, also when Execute throws.
    std::unique_ptr<TF_Preview, ui::FormDeleter> preview(ui::CreateForm<TF_Preview>(&list));
    preview->Execute(&list.statementReport->ppReport2);
}

}  // namespace bulletin

void TF_BoletimAbate::B_ImprimeDemonstrativoClick(QObject*) {
    // Both routes need a current bulletin for their key, so a closed list and an empty one end in
    // the same warning.
    if (!MainTable->Active() || MainTable->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletim na lista para imprimir o demonstrativo."),
                       ui::mtWarning, ui::mbOK);
        return;
    }
    if (CheckBox1->Checked())
        bulletin::previewStatementForm(*this);
    else
        bulletin::printStatementText(*this);
}
