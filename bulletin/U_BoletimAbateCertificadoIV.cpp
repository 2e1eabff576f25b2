/*
 * Sets up the shared certificate editor with 26 state codes, all but "SP"; with no FormShow of its
 * own, nothing here selects one of them on showing.
 */
#include "bulletin/U_BoletimAbateCertificadoIV.h"

TF_BoletimAbateCertificadoIV::TF_BoletimAbateCertificadoIV(QObject* owner,
                                                           db::DataSource* DS_CertificadoIV)
    : TCF_BoletimAbateCertificado(
          owner, DS_CertificadoIV, QStringLiteral("Crédito a Utilizar na Conta Gráfica (IV)"),
          {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT",
           "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO"}) {
    setObjectName(QStringLiteral("F_BoletimAbateCertificadoIV"));
}
