#include "bulletin/BulletinPrintoutOfList.h"

#include "bulletin/U_BoletimAbate.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MessageDlg.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"

#include <memory>

namespace bulletin {

printing::BulletinKey currentBulletinKey(TF_BoletimAbate& list) {
    // The bulletin's own recorded grouping; the list's box only for a
    // bulletin that recorded none.
    return printing::bulletinKeyOfRow(*list.MainTable, list.perSpeciesGroup());
}

void printBulletinOfList(TF_BoletimAbate& list) {
    // With no current bulletin the printout would print a bulletin of key 0
    // and a zero date.
    if (!list.MainTable->Active() || list.MainTable->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletim na lista para imprimir."), ui::mtWarning,
                       ui::mbOK);
        return;
    }
    const printing::BulletinFiscalModel bulletin =
        printing::loadBulletinModel(currentBulletinKey(list));

    if (list.CheckBox1->Checked()) {
        list.bulletinReports->prepare(bulletin);
        report::Report& chosen = list.bulletinReports->chosen();
        std::unique_ptr<TF_Preview, ui::FormDeleter> preview(ui::CreateForm<TF_Preview>(&list));
        preview->Execute(&chosen);
        return;
    }
    // A document left open by a failed printout is discarded by the next
    // Abrir.
    printing::BulletinTextPrintout(bulletin).print(*list.RDprint1);
}

}  // namespace bulletin
