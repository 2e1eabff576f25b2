#pragma once
// TF_BoletimAbateCertificadoII: the editor of a credit used ("Crédito a
// Utilizar (II)"), on the detail editor's DS_CertificadoII. Its state box
// offers only "SP" and shows it on every showing.

#include "bulletin/C_BoletimAbateCertificado.h"

class TF_BoletimAbateCertificadoII : public TCF_BoletimAbateCertificado {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_BoletimAbateCertificadoII")
public:
    TF_BoletimAbateCertificadoII(QObject* owner, db::DataSource* DS_CertificadoII);

protected:
    // The base step, then the state box on its first entry ("SP"), which
    // the certificate records.
    void FormShow(QObject* Sender) override;
};
