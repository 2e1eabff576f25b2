/*
 * Builds the small certificate editor and binds its three inputs to the data source handed to the
 * constructor. The constructor only stores that source and the state codes; BuildComponents reads
 * both when it creates the controls, so a new input belongs there.
 */
#include "bulletin/C_BoletimAbateCertificado.h"

#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panels.h"

#include <QLabel>

// The source is held as a plain pointer and not deleted here, so it must outlive the editor's
// controls.
TCF_BoletimAbateCertificado::TCF_BoletimAbateCertificado(QObject* owner, db::DataSource* source,
                                                         const QString& caption,
                                                         const QStringList& states)
    : TF_DetailGrid5(owner), source_(source), states_(states) {
    SetCaption(caption);
    setFixedSize(345, 170);
}

void TCF_BoletimAbateCertificado::BuildComponents() {
    // The base builds its own controls first; the body panel then takes the client area they
    // leave.
    TF_DetailGrid5::BuildComponents();

    auto* body = new ui::Panel(this, QStringLiteral("Panel_Certificado"));
    body->SetAlign(ui::Align::Client);
    const auto label = [body](const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, body);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Número Certificado"), 16, 14);
    DBEdit1 = new ui::DBEdit(body);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(16, 30, 180, 21);
    DBEdit1->SetCharCase(ui::CharCase::Upper);

    Label2 = label("Label2", QStringLiteral("U.F."), 212, 14);
    DBComboBox1 = new ui::DBComboBox(body);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setGeometry(212, 30, 60, 21);
    DBComboBox1->SetSorted(true);
    DBComboBox1->SetItems(states_);

    Label3 = label("Label3", QStringLiteral("Valor do Crédito"), 16, 62);
    DBEdit3 = new ui::DBEdit(body);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setGeometry(16, 78, 180, 21);
    DBEdit3->setAlignment(Qt::AlignRight);

    // All three inputs share one source, so they work on the same certificate row.
    DBEdit1->SetDataSource(source_);
    DBEdit1->SetDataField(QStringLiteral("NUMERO_CERTIFICADO"));
    DBComboBox1->SetDataSource(source_);
    DBComboBox1->SetDataField(QStringLiteral("UF"));
    DBEdit3->SetDataSource(source_);
    DBEdit3->SetDataField(QStringLiteral("VALOR_CREDITO"));
    // Must follow the creation of DBEdit1, which is where tabbing starts.
    FirstTabField = DBEdit1;
}
