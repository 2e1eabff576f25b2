/*
 * Narrows the shared certificate editor to one state, "SP", and selects it again on each showing.
 */
#include "bulletin/U_BoletimAbateCertificadoII.h"

#include "platform/ui/DBComboBox.h"

TF_BoletimAbateCertificadoII::TF_BoletimAbateCertificadoII(QObject* owner,
                                                           db::DataSource* DS_CertificadoII)
    : TCF_BoletimAbateCertificado(owner, DS_CertificadoII,
                                  QStringLiteral("Crédito a Utilizar (II)"),
                                  {QStringLiteral("SP")}) {
    setObjectName(QStringLiteral("F_BoletimAbateCertificadoII"));
}

void TF_BoletimAbateCertificadoII::FormShow(QObject* Sender) {
    // The base step runs first, so the selection below is the last word on the state box.
    TCF_BoletimAbateCertificado::FormShow(Sender);
    DBComboBox1->SetItemIndex(0);
}
