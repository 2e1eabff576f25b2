#include "bulletin/U_ObservacaoBoletim.h"

#include "bulletin/U_BoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

TF_ObservacaoBoletim* F_ObservacaoBoletim = nullptr;

TF_ObservacaoBoletim::TF_ObservacaoBoletim(QObject* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ObservacaoBoletim"));
    SetCaption(QStringLiteral("Observação Boletim"));
    B_Sair->SetCaption(QStringLiteral("&Gravar"));

    DBMemo1 = new ui::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    ui::setAlign(DBMemo1, ui::Align::Client);
    if (F_BoletimAbate) {
        DBMemo1->SetDataSource(F_BoletimAbate->DS_MainTable);
        DBMemo1->SetReadOnly(F_BoletimAbate->NO_Update);
    }
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
}

void TF_ObservacaoBoletim::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    if (!F_BoletimAbate) return;
    db::Query& bulletins = *F_BoletimAbate->MainTable;
    ui::UpdateRecord(&bulletins);
    if (bulletins.State() != db::DataSetState::Edit) return;
    const db::Value typed = bulletins.FieldByName("OBSERVACAO").Value();
    bulletins.Post();
    try {
        bulletins.ApplyUpdates();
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
