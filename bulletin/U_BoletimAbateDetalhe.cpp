#include "bulletin/U_BoletimAbateDetalhe.h"

#include "bulletin/BoletimAbateDetalheStatements.h"
#include "bulletin/PreviousBulletin.h"
#include "bulletin/U_BoletimAbate.h"
#include "bulletin/U_BoletimAbateCertificadoII.h"
#include "bulletin/U_BoletimAbateCertificadoIV.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

namespace {

QString heads(double value) {
    return format::formatFloat(QStringLiteral("0"), value);
}

db::Query* newQuery(QObject* owner, const char* name, const QStringList& sql) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->DatabaseName = QString::fromLatin1(kDataBaseName);
    q->SetSQL(sql);
    return q;
}

}  // namespace

TF_BoletimAbateDetalhe::TF_BoletimAbateDetalhe(TF_BoletimAbate* owner)
    : TCF_BoletimAbateDetalhe(owner), ListWindow(owner) {
    buildQueries();
    connectHandlers();
}

void TF_BoletimAbateDetalhe::buildQueries() {
    const struct {
        db::Query** query;
        const char* name;
        db::DataSource** source;
        const char* sourceName;
        db::UpdateSQL* update;
        int tipo;
    } certificates[] = {
        {&Q_CertificadoII, "Q_CertificadoII", &DS_CertificadoII, "DS_CertificadoII",
         &UPD_CertificadoII, 1},
        {&Q_CertificadoIV, "Q_CertificadoIV", &DS_CertificadoIV, "DS_CertificadoIV",
         &UPD_CertificadoIV, 0},
    };
    for (const auto& c : certificates) {
        c.update->ModifySQL = bulletin::certificateModifySql();
        c.update->InsertSQL = bulletin::certificateInsertSql();
        c.update->DeleteSQL = bulletin::certificateDeleteSql();
        db::Query* q = newQuery(this, c.name, bulletin::certificateSql(c.tipo));
        q->CachedUpdates = true;
        q->UpdateObject = c.update;
        *c.query = q;
        *c.source = new db::DataSource(q, this);
        (*c.source)->setObjectName(QString::fromLatin1(c.sourceName));
    }
    Q_CertificadoII->AfterOpen = [this](db::Query& q) { Q_CertificadoIIAfterOpen(q); };
    Q_CertificadoIV->AfterOpen = [this](db::Query& q) { Q_CertificadoIVAfterOpen(q); };
    Q_CertificadoII->AfterInsert = [this](db::Query& q) { Q_CertificadoIIAfterInsert(q); };
    Q_CertificadoIV->AfterInsert = [this](db::Query& q) { Q_CertificadoIVAfterInsert(q); };
    DBGrid1->SetDataSource(DS_CertificadoII);
    DBGrid2->SetDataSource(DS_CertificadoIV);
}

void TF_BoletimAbateDetalhe::connectHandlers() {
    const struct {
        ui::DBEdit* edit;
        const char* field;
        void (TF_BoletimAbateDetalhe::*recalculation)(QObject*);
    } edits[] = {
        {DBEdit1, "QTDE_SAIDA_EMPE", &TF_BoletimAbateDetalhe::DBEdit1Enter},
        {DBEdit2, "DESCRICAO_SAIDA1", nullptr},
        {DBEdit3, "QUANTIDADE_SAIDA1", &TF_BoletimAbateDetalhe::DBEdit3Enter},
        {DBEdit4, "DESCRICAO_SAIDA2", nullptr},
        {DBEdit5, "QUANTIDADE_SAIDA2", &TF_BoletimAbateDetalhe::DBEdit5Enter},
    };
    for (const auto& e : edits) {
        e.edit->SetDataSource(ListWindow->DS_MainTable);
        e.edit->SetDataField(QString::fromLatin1(e.field));
        if (!e.recalculation) continue;
        const auto handler = [this, h = e.recalculation](QObject* s) { (this->*h)(s); };
        e.edit->OnEnter = handler;
        e.edit->OnExit = handler;
    }
    DBText1->SetDataSource(ListWindow->DS_MainTable);
    DBText1->SetDataField(QStringLiteral("SALDO_PROXIMO_BOLETIM"));

    const struct {
        ui::SpeedButton* button;
        ui::MenuItem* entry;
        void (TF_BoletimAbateDetalhe::*handler)(QObject*);
    } actions[] = {
        {SpeedButton4, Adiciona1, &TF_BoletimAbateDetalhe::SpeedButton4Click},
        {SpeedButton5, Modifica1, &TF_BoletimAbateDetalhe::SpeedButton5Click},
        {SpeedButton6, Exclui1, &TF_BoletimAbateDetalhe::SpeedButton6Click},
        {SpeedButton2, Adiciona2, &TF_BoletimAbateDetalhe::SpeedButton2Click},
        {SpeedButton3, Modifica2, &TF_BoletimAbateDetalhe::SpeedButton3Click},
        {SpeedButton7, Exclui2, &TF_BoletimAbateDetalhe::SpeedButton7Click},
    };
    for (const auto& a : actions) {
        a.button->OnClick = [this, h = a.handler](QObject* s) { (this->*h)(s); };
        // The grid's menu entry clicks its button.
        a.entry->OnClick = [b = a.button](QObject*) { b->Click(); };
    }
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject* s) { DBGrid2DblClick(s); };
    DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { CliqueTitulo(c); };
    DBGrid2->OnTitleClick = [this](const ui::DBGridColumn& c) { CliqueTitulo(c); };
}

// ---- creation and destruction ----

void TF_BoletimAbateDetalhe::FormCreate(QObject* Sender) {
    TCF_BoletimAbateDetalhe::FormCreate(Sender);
    F_BoletimAbateCertificadoII =
        ui::CreateForm<TF_BoletimAbateCertificadoII>(this, DS_CertificadoII);
    F_BoletimAbateCertificadoIV =
        ui::CreateForm<TF_BoletimAbateCertificadoIV>(this, DS_CertificadoIV);
    Q_BoletimAnterior = newQuery(this, "Q_BoletimAnterior", bulletin::previousBulletinSql());
    Q_Entradas = newQuery(this, "Q_Entradas", bulletin::entradasSql());
}

void TF_BoletimAbateDetalhe::FormDestroy(QObject* Sender) {
    TCF_BoletimAbateDetalhe::FormDestroy(Sender);
    for (ui::Form* editor : {static_cast<ui::Form*>(F_BoletimAbateCertificadoII),
                             static_cast<ui::Form*>(F_BoletimAbateCertificadoIV)})
        if (editor) editor->Free();
    F_BoletimAbateCertificadoII = nullptr;
    F_BoletimAbateCertificadoIV = nullptr;
}

// ---- showing ----

db::Query& TF_BoletimAbateDetalhe::bulletinRow() const {
    return *ListWindow->MainTable;
}

bulletin::SlaughterDay TF_BoletimAbateDetalhe::SlaughterDayOfBulletin() const {
    db::Query& bulletin = bulletinRow();
    db::Query& company = *ListWindow->Q_Empresa;
    bulletin::SlaughterDay d;
    d.uf = company.FieldByName("UF").AsString();
    d.day = bulletin.FieldByName("DATA").AsDateTime().date();
    d.speciesGroup = bulletin.FieldByName("ID_GRUPO_ESPECIE").AsFloat();
    d.company = company.FieldByName("CODIGO_EMPRESA").AsFloat();
    d.grouped = ListWindow->GerarAgrupado();
    d.kind = ListWindow->TipoAbate();
    return d;
}

void TF_BoletimAbateDetalhe::FormShow(QObject* Sender) {
    TCF_BoletimAbateDetalhe::FormShow(Sender);
    QtdeAbatida = 0;
    SubtotalEntradas = 0;
    SubtotalSaidas = 0;
    ResetFigures();

    db::Query& bulletin = bulletinRow();
    for (db::Query* q : {Q_CertificadoII, Q_CertificadoIV}) {
        q->Close();
        q->ParamByName("BOLETIM_ABATE")
            .SetAsFloat(bulletin.FieldByName("ID_BOLETIM_ABATE").AsFloat());
        q->Open();
    }

    const bulletin::SlaughterDay day = SlaughterDayOfBulletin();
    bulletin::openEntriesQuery(*Q_Entradas, day, bulletin.FieldByName("DATA").AsDateTime());

    // A: what the previous bulletin carried forward; a missing bulletin or
    // a null balance counts 0.
    double carriedIn = 0;
    if (!bulletin::openPreviousBulletin(*Q_BoletimAnterior, bulletin)) {
        lblQuantidadeAnterior->setText(heads(0));
    } else {
        Q_BoletimAnterior->First();
        lblSaldoAnterior->setText(heads(Q_BoletimAnterior->FieldByName("NUMERO").AsFloat()));
        const db::Field& balance = Q_BoletimAnterior->FieldByName("SALDO_PROXIMO_BOLETIM");
        if (!Q_BoletimAnterior->IsEmpty() && !balance.IsNull()) {
            carriedIn = balance.AsFloat();
            lblQuantidadeAnterior->setText(heads(carriedIn));
        }
    }

    const double entries = Q_Entradas->FieldByName("QTDE_TOTAL").AsFloat();
    lblEntradaMesmaUF->setText(heads(Q_Entradas->FieldByName("QTDE_DENTRO").AsFloat()));
    lblEntradaOutrasUF->setText(heads(Q_Entradas->FieldByName("QTDE_FORA").AsFloat()));
    lblEntradaSoma->setText(heads(entries));
    SubtotalEntradas = entries + carriedIn;
    lblEntradaSubtotal->setText(heads(SubtotalEntradas));

    bulletin::openSlaughterDayQuery(*ListWindow->Q_MesmaUF, day);
    bulletin::openSlaughterDayQuery(*ListWindow->Q_OutrasUF, day);
    QtdeAbatida = bulletin::totalAbatido(*ListWindow->Q_MesmaUF) +
                  bulletin::totalAbatido(*ListWindow->Q_OutrasUF);
    lblSaidaAbates->setText(heads(QtdeAbatida));
    SubtotalSaidas += QtdeAbatida;

    const double exits = bulletin.FieldByName("QTDE_SAIDA_EMPE").AsFloat() + QtdeAbatida +
                         bulletin.FieldByName("QUANTIDADE_SAIDA1").AsFloat() +
                         bulletin.FieldByName("QUANTIDADE_SAIDA2").AsFloat();
    lblSaidasSoma->setText(heads(exits));
    bulletin.FieldByName("SALDO_PROXIMO_BOLETIM").SetAsFloat(SubtotalEntradas - exits);
}

// ---- recalculation of D ----

void TF_BoletimAbateDetalhe::recalculaSaidas() {
    db::Query& bulletin = bulletinRow();
    SubtotalSaidas = bulletin.FieldByName("QTDE_SAIDA_EMPE").AsFloat() + QtdeAbatida +
                     bulletin.FieldByName("QUANTIDADE_SAIDA1").AsFloat() +
                     bulletin.FieldByName("QUANTIDADE_SAIDA2").AsFloat();
    lblSaidasSoma->setText(heads(SubtotalSaidas));
    bulletin.FieldByName("SALDO_PROXIMO_BOLETIM").SetAsFloat(SubtotalEntradas - SubtotalSaidas);
}

void TF_BoletimAbateDetalhe::DBEdit1Enter(QObject* /*Sender*/) {
    recalculaSaidas();
}
void TF_BoletimAbateDetalhe::DBEdit3Enter(QObject* /*Sender*/) {
    recalculaSaidas();
}
void TF_BoletimAbateDetalhe::DBEdit5Enter(QObject* /*Sender*/) {
    recalculaSaidas();
}

// ---- certificates ----

void TF_BoletimAbateDetalhe::SpeedButton4Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoII->NovoRegistro(Q_CertificadoII);
}
void TF_BoletimAbateDetalhe::SpeedButton5Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoII->AlteraRegistro(Q_CertificadoII);
}
void TF_BoletimAbateDetalhe::SpeedButton6Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoII->ExcluiRegistro(Q_CertificadoII, true, ui::mrNo);
}
void TF_BoletimAbateDetalhe::SpeedButton2Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoIV->NovoRegistro(Q_CertificadoIV);
}
void TF_BoletimAbateDetalhe::SpeedButton3Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoIV->AlteraRegistro(Q_CertificadoIV);
}
void TF_BoletimAbateDetalhe::SpeedButton7Click(QObject* /*Sender*/) {
    F_BoletimAbateCertificadoIV->ExcluiRegistro(Q_CertificadoIV, true, ui::mrNo);
}

void TF_BoletimAbateDetalhe::DBGrid1DblClick(QObject* /*Sender*/) {
    SpeedButton5->Click();
}
void TF_BoletimAbateDetalhe::DBGrid2DblClick(QObject* /*Sender*/) {
    SpeedButton3->Click();
}

void TF_BoletimAbateDetalhe::Q_CertificadoIIAfterOpen(db::Query& DataSet) {
    DataSet.FieldByName("VALOR_CREDITO").SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}
void TF_BoletimAbateDetalhe::Q_CertificadoIVAfterOpen(db::Query& DataSet) {
    DataSet.FieldByName("VALOR_CREDITO").SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void TF_BoletimAbateDetalhe::newCertificate(db::Query& q, double tipo) {
    q.FieldByName("ID_BOLETIM_ABATE_CERTIFICADO")
        .SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO")));
    q.FieldByName("ID_BOLETIM_ABATE")
        .SetAsFloat(bulletinRow().FieldByName("ID_BOLETIM_ABATE").AsFloat());
    q.FieldByName("TIPO").SetAsFloat(tipo);
}

void TF_BoletimAbateDetalhe::Q_CertificadoIIAfterInsert(db::Query& DataSet) {
    newCertificate(DataSet, 1);
}
void TF_BoletimAbateDetalhe::Q_CertificadoIVAfterInsert(db::Query& DataSet) {
    newCertificate(DataSet, 0);
}
