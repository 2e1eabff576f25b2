#include "bulletin/BulletinPrintoutOfList.h"

#include "bulletin/BulletinPrintData.h"
#include "bulletin/BulletinReports.h"
#include "bulletin/BulletinTextPrintout.h"
#include "bulletin/U_BoletimAbate.h"
#include "bulletin/U_BoletimAbateDetalhe.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MessageDlg.h"

#include <memory>

namespace bulletin {

void printBulletinOfList(TF_BoletimAbate& list) {
    // With no current bulletin the printout would print a bulletin of key 0
    // and a zero date.
    if (!list.MainTable->Active() || list.MainTable->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletim na lista para imprimir."), ui::mtWarning,
                       ui::mbOK);
        return;
    }
    const BulletinToPrint bulletin = bulletinOfList(list);

    if (list.CheckBox1->Checked()) {
        ensureReportLines(bulletin.lines);
        list.BoletimGrafico->Prepara(bulletin);
        report::Report& chosen = list.BoletimGrafico->Escolhido();
        std::unique_ptr<TF_Preview, ui::FormDeleter> preview(ui::CreateForm<TF_Preview>(&list));
        preview->Execute(&chosen);
        return;
    }

    TF_BoletimAbateDetalhe& detail = *list.F_BoletimAbateDetalhe;
    BulletinTextQueries queries;
    queries.Q_MesmaUF = list.Q_MesmaUF;
    queries.Q_OutrasUF = list.Q_OutrasUF;
    queries.Q_CertificadoII = detail.Q_CertificadoII;
    queries.Q_CertificadoIV = detail.Q_CertificadoIV;
    queries.Q_Entradas = detail.Q_Entradas;
    queries.Q_BoletimAnterior = detail.Q_BoletimAnterior;
    const OriginStateLookup originState = [&list](double OC, double Pecuarista, double Fazenda) {
        list.Concatena_NFP(OC, Pecuarista, Fazenda);
        return list.UF_NFP;
    };
    // A document left open by a failed printout is discarded by the next
    // Abrir.
    BulletinTextPrintout(bulletin, queries, originState).Imprime(*list.RDprint1);
}

}  // namespace bulletin
