/*
 * Shows one field of the statement window's dataset in a memo; binding and cancelling both go
 * through F_RelDemonstICMS and are skipped when it is null.
 */
#include "bulletin/U_DocumentoICMS.h"

#include "bulletin/U_RelDemonstICMS.h"
#include "platform/db/Query.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"

TF_DocumentoICMS* F_DocumentoICMS = nullptr;

TF_DocumentoICMS::TF_DocumentoICMS(QObject* owner) : TFilter5(owner) {
    setObjectName(QStringLiteral("F_DocumentoICMS"));
    SetCaption(QStringLiteral("Número"));
    setFixedSize(328, 340);
    SpeedButton2->setFixedHeight(29);
    SpeedButton1->setFixedHeight(29);

    DBMemo1 = new ui::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(4, 44, 319, 257);
    // Tested only here, so the statement window must exist before this dialog is created.
    if (F_RelDemonstICMS) DBMemo1->SetDataSource(F_RelDemonstICMS->DS_RelDemonstICMS);
    DBMemo1->SetDataField(QStringLiteral("DOCUMENTO_ICMS"));
}

void TF_DocumentoICMS::SpeedButton1Click(QObject* Sender) {
    TFilter5::SpeedButton1Click(Sender);
    // Drops the pending changes of the whole query.
    if (F_RelDemonstICMS) F_RelDemonstICMS->Q_RelDemonstICMS->CancelUpdates();
}
