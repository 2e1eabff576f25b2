#pragma once
// TCF_BoletimAbateCertificado: a credit certificate editor of the bulletin
// detail editor. Under the base's toolbar ("&Novo" saves and starts a new
// certificate, "&Grava" saves and closes, "&Sair" closes) the certificate's
// number (typed in upper case), its state (a sorted drop-down list of the
// codes the kind allows) and its credit value, bound to one of the detail
// editor's certificate queries. TF_BoletimAbateCertificadoII and
// TF_BoletimAbateCertificadoIV are its two kinds.

#include "framework/C_DetailGrid5.h"

#include <QStringList>

class QLabel;
namespace db {
class DataSource;
}
namespace ui {
class DBComboBox;
class DBEdit;
}  // namespace ui

class TCF_BoletimAbateCertificado : public TF_DetailGrid5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCF_BoletimAbateCertificado")
public:
    // `source` is the detail editor's data source of the certificates of
    // this kind; `states` the state codes the kind allows.
    TCF_BoletimAbateCertificado(QObject* owner, db::DataSource* source, const QString& caption,
                                const QStringList& states);

    ui::Component<QLabel> Label1{this};               // "Número Certificado"
    ui::Component<ui::DBEdit> DBEdit1{this};          // NUMERO_CERTIFICADO
    ui::Component<QLabel> Label2{this};               // "U.F."
    ui::Component<ui::DBComboBox> DBComboBox1{this};  // UF
    ui::Component<QLabel> Label3{this};               // "Valor do Crédito"
    ui::Component<ui::DBEdit> DBEdit3{this};          // VALOR_CREDITO

protected:
    void BuildComponents() override;

private:
    db::DataSource* source_;
    QStringList states_;
};
