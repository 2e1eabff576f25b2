#include "bulletin/U_ObservacaoBoletim.h"

#include "bulletin/U_BoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Panels.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SpeedButton.h"
#include "printing/BulletinReports.h"
#include "printing/FiscalModel.h"

TF_ObservacaoBoletim* F_ObservacaoBoletim = nullptr;

TF_ObservacaoBoletim::TF_ObservacaoBoletim(QObject* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ObservacaoBoletim"));
    SetCaption(QStringLiteral("Observação Boletim"));
    B_Sair->SetCaption(QStringLiteral("&Gravar"));

    DBMemo1 = new ui::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    ui::setAlign(DBMemo1, ui::Align::Client);
    if (F_BoletimAbate) {
        // The title names the bulletin whose observation this is.
        db::Query& bulletin = *F_BoletimAbate->MainTable;
        if (bulletin.Active() && !bulletin.IsEmpty())
            SetCaption(Caption() + u' ' +
                       printing::bulletinName(bulletin.FieldByName("NUMERO").AsFloat(),
                                              bulletin.FieldByName("ANO").AsFloat()));
        DBMemo1->SetDataSource(F_BoletimAbate->DS_MainTable);
        DBMemo1->SetReadOnly(F_BoletimAbate->NO_Update);
    }
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
}

void TF_ObservacaoBoletim::B_SairClick(QObject* Sender) {
    // The drawn bulletin's box does not grow: an observation it cannot hold
    // would print without its end. The clerk shortens it; nothing is lost.
    // Checked before the window closes, so that a refusal, or an error of
    // the check, leaves it open with the text.
    if (F_BoletimAbate && F_BoletimAbate->MainTable->State() == db::DataSetState::Edit) {
        const printing::ObservationRoom room = printing::observationRoom(
            DBMemo1->Text(),
            printing::usesOrdinanceForm(
                F_BoletimAbate->MainTable->FieldByName("CODIGO_EMPRESA").AsFloat()));
        if (!room.fits()) {
            ui::MessageDlg(QStringLiteral("A observação ocupa %1 linhas, mas o boletim impresso "
                                          "tem lugar para %2. Abrevie o texto para gravar.")
                               .arg(room.needed)
                               .arg(room.lines),
                           ui::mtWarning, ui::mbOK);
            DBMemo1->setFocus();
            return;
        }
    }
    TF_Single_Form5::B_SairClick(Sender);
    if (!F_BoletimAbate) return;
    db::Query& bulletins = *F_BoletimAbate->MainTable;
    ui::UpdateRecord(&bulletins);
    if (bulletins.State() != db::DataSetState::Edit) return;
    const db::Value typed = bulletins.FieldByName("OBSERVACAO").Value();
    bulletins.Post();
    try {
        bulletins.ApplyUpdates();
    } catch (const db::ConcurrentChange&) {
        // Another clerk changed the observation or deleted the bulletin since
        // it was read: the window stays, showing what the database holds now.
        const QString what = bulletinChangedByOthers(bulletins);
        if (bulletins.Reload()) {
            bulletins.Edit();
            SetModalResult(ui::mrNone);
        }  // else the bulletin is gone and the window closes
        throw db::ConcurrentChange(what);
    } catch (...) {
        // Nothing was written: the list's cache must not claim otherwise,
        // and the text stays on screen to be saved again.
        bulletins.CancelUpdates();
        bulletins.Edit();
        bulletins.FieldByName("OBSERVACAO").SetValue(typed);
        SetModalResult(ui::mrNone);
        throw;
    }
}
