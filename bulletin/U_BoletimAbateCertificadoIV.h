#pragma once
// TF_BoletimAbateCertificadoIV: the editor of a credit to use in the graphic
// account ("Crédito a Utilizar na Conta Gráfica (IV)"), on the detail
// editor's DS_CertificadoIV. Its state box offers every state but "SP"; a
// new certificate shows no state until one is chosen.

#include "bulletin/C_BoletimAbateCertificado.h"

class TF_BoletimAbateCertificadoIV : public TCF_BoletimAbateCertificado {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_BoletimAbateCertificadoIV")
public:
    TF_BoletimAbateCertificadoIV(QObject* owner, db::DataSource* DS_CertificadoIV);
};
