/*
 * Edits one bulletin's heads movement and its two lists of credit certificates. There is no copy
 * of the bulletin: the boxes, the figures and the saved balance all work on the current row of the
 * list window's MainTable. Showing the form runs showMovement, which reopens both certificate
 * queries for that row, computes the movement into shownMovement and fills the labels. Entering or
 * leaving a quantity box then runs recalculateExits, which refreshes the exits in shownMovement
 * and writes the new balance into the row. The certificate queries are made in the constructor,
 * because the grids and the two certificate editors are later bound to their data sources.
 */
#include "bulletin/U_BoletimAbateDetalhe.h"

#include "bulletin/BoletimAbateDetalheStatements.h"
#include "bulletin/BulletinPrintoutOfList.h"
#include "bulletin/U_BoletimAbate.h"
#include "bulletin/U_BoletimAbateCertificadoII.h"
#include "bulletin/U_BoletimAbateCertificadoIV.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/UserSettings.h"

#include <QLabel>

namespace {

// A count of heads for a label, with no decimals and no thousands separator: 1250 gives "1250".
QString heads(double value) {
    return format::formatFloat(QStringLiteral("0"), value);
}

}  // namespace

TF_BoletimAbateDetalhe::TF_BoletimAbateDetalhe(TF_BoletimAbate* owner)
    : TCF_BoletimAbateDetalhe(owner), ListWindow(owner) {
    buildQueries();
}

// The base step comes first because it makes the grids and boxes that are bound here.
void TF_BoletimAbateDetalhe::BuildComponents() {
    TCF_BoletimAbateDetalhe::BuildComponents();
    DBGrid1->SetDataSource(DS_CertificadoII);
    DBGrid2->SetDataSource(DS_CertificadoIV);
    connectHandlers();
    // The list window keeps the column widths of the grids under it (its
    // FormShow restores them); grids built after that take them now.
    ui::restoreColumnWidths(ListWindow, {DBGrid1, DBGrid2});
}

// The tipo given to certificateSql is the value the matching AfterInsert handler writes into TIPO:
// 1 for II, 0 for IV. Change the two places together, or a new certificate no longer matches the
// list it was added to.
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
        *c.update = bulletin::certificateUpdates();
        db::Query* q = host::moduleQuery(this, c.name, bulletin::certificateSql(c.tipo));
        q->CachedUpdates = true;
        // The query keeps a pointer, so it gets the form's own member and not a local object that
        // would end with this function.
        q->UpdateObject = c.update;
        *c.query = q;
        *c.source = new db::DataSource(q, this);
        (*c.source)->setObjectName(QString::fromLatin1(c.sourceName));
    }
    Q_CertificadoII->AfterOpen = [this](db::Query& q) { Q_CertificadoIIAfterOpen(q); };
    Q_CertificadoIV->AfterOpen = [this](db::Query& q) { Q_CertificadoIVAfterOpen(q); };
    Q_CertificadoII->AfterInsert = [this](db::Query& q) { Q_CertificadoIIAfterInsert(q); };
    Q_CertificadoIV->AfterInsert = [this](db::Query& q) { Q_CertificadoIVAfterInsert(q); };
}

void TF_BoletimAbateDetalhe::connectHandlers() {
    // The two descriptions have no recalculation, since no figure depends on them.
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
        // The method pointer is copied into the lambda. The table is local to this function, so a
        // reference to its entry would dangle by the time the box gets the focus.
        const auto handler = [this, h = e.recalculation](QObject* s) { (this->*h)(s); };
        e.edit->OnEnter = handler;
        e.edit->OnExit = handler;
    }
    DBText1->SetDataSource(ListWindow->DS_MainTable);
    DBText1->SetDataField(QStringLiteral("SALDO_PROXIMO_BOLETIM"));

    // Buttons 4, 5 and 6 add, change and delete in list II (DBGrid1); buttons 2, 3 and 7 do the
    // same in list IV (DBGrid2).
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
}

void TF_BoletimAbateDetalhe::FormDestroy(QObject* Sender) {
    TCF_BoletimAbateDetalhe::FormDestroy(Sender);
    // The casts give both editors one type for the list. An editor that was not created is
    // skipped, and the pointers are cleared afterwards so that none is left to a freed form.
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

void TF_BoletimAbateDetalhe::FormShow(QObject* Sender) {
    TCF_BoletimAbateDetalhe::FormShow(Sender);
    showMovement();
}

// With no current row there is no bulletin to compute, and showMovement would read and write
// fields of an empty list.
void TF_BoletimAbateDetalhe::rowReloaded() {
    if (bulletinRow().IsEmpty()) return;
    showMovement();
}

// Without a row there is no number or year to read, so the text stays general.
QString TF_BoletimAbateDetalhe::rowDescription() const {
    db::Query& b = bulletinRow();
    if (b.IsEmpty()) return QStringLiteral("O boletim");
    return QStringLiteral("O boletim ") + printing::bulletinName(b.FieldByName("NUMERO").AsFloat(),
                                                                 b.FieldByName("ANO").AsFloat());
}

// The order matters: the old figures are cleared, shownMovement is filled, recalculateExits puts
// the row's exits into it, and only then is the resulting balance compared with the stored one.
void TF_BoletimAbateDetalhe::showMovement() {
    QtdeAbatida = 0;
    SubtotalEntradas = 0;
    SubtotalSaidas = 0;
    ResetFigures();

    db::Query& bulletin = bulletinRow();
    // The parameter is set between Close and Open, so each list is read again for the bulletin now
    // current.
    for (db::Query* q : {Q_CertificadoII, Q_CertificadoIV}) {
        q->Close();
        q->ParamByName("BOLETIM_ABATE")
            .SetAsFloat(bulletin.FieldByName("ID_BOLETIM_ABATE").AsFloat());
        q->Open();
    }

    // The figures of the bulletin's fiscal model: A from the same previous
    // bulletin, the same entries and heads slaughtered its printouts show.
    const printing::BulletinKey key = bulletin::currentBulletinKey(*ListWindow);
    const printing::PreviousBulletin previous = printing::previousBulletinOf(key);
    shownMovement = printing::movementOf(key);
    // Three cases: with no previous bulletin only the quantity A is shown; with one that has a
    // balance, both its number and A; with one whose balance is null, its number alone, the
    // quantity staying as ResetFigures left it.
    if (previous.found) lblSaldoAnterior->setText(heads(previous.numero));
    if (!previous.found || !previous.balance.isNull())
        lblQuantidadeAnterior->setText(heads(shownMovement.A));

    lblEntradaMesmaUF->setText(heads(shownMovement.entriesHere));
    lblEntradaOutrasUF->setText(heads(shownMovement.entriesOther));
    lblEntradaSoma->setText(heads(shownMovement.B()));
    SubtotalEntradas = shownMovement.C();
    lblEntradaSubtotal->setText(heads(SubtotalEntradas));

    QtdeAbatida = shownMovement.slaughtered;
    lblSaidaAbates->setText(heads(QtdeAbatida));
    SubtotalSaidas += QtdeAbatida;
    recalculateExits();

    // A stored balance the day's data no longer give is said, with both figures.
    const db::Field& balance = bulletin.FieldByName("SALDO_PROXIMO_BOLETIM");
    // The old value is needed here, because recalculateExits has just put the computed balance
    // into the field. With 120 stored and 115 computed, the field already holds 115 and only
    // OldValue still gives 120 for the note. A null stored balance gives no note.
    const QVariant stored = balance.OldValue();
    storedBalanceNote_.clear();
    if (!db::isNull(stored) && stored.toDouble() != shownMovement.E())
        storedBalanceNote_ =
            QStringLiteral(
                "O saldo gravado era %1; com os dados atuais do dia ele é %2. Grave para "
                "atualizá-lo.")
                .arg(heads(stored.toDouble()), heads(shownMovement.E()));
    // recalculateExits has already shown the notes, but with the stored-balance note of the
    // previous showing, so they are shown again with the new one.
    showBalanceNotes();
}

// Under the balance: why it differs from the stored one, and a word when it
// is negative (more heads went out than came in). A negative balance is
// saved all the same: the clerk may be entering a day out of order.
void TF_BoletimAbateDetalhe::showBalanceNotes() {
    // The stored-balance note keeps the figures it had when the form was shown, while the negative
    // one follows each recalculation. A balance of 0 gives no warning, -3 does. With both notes
    // the label has two lines, with none it is hidden.
    QStringList notes;
    if (!storedBalanceNote_.isEmpty()) notes << storedBalanceNote_;
    if (shownMovement.E() < 0)
        notes << QStringLiteral(
                     "Saldo negativo (%1): as saídas passam das entradas; confira "
                     "as quantidades.")
                     .arg(heads(shownMovement.E()));
    lblSaldoRecalculado->setText(notes.join(u'\n'));
    lblSaldoRecalculado->setVisible(!notes.isEmpty());
}

// While the row is being edited only the five columns the clerk types in count.
// SALDO_PROXIMO_BOLETIM is left out because showing the form can rewrite it without any typing.
// Values are compared as text, with null equal to empty, so a quantity changed from 5 to 8 and
// back to 5 is no change.
bool TF_BoletimAbateDetalhe::changedByClerk() const {
    db::Query& bulletin = bulletinRow();
    if (bulletin.State() != db::DataSetState::Edit)
        return TCF_BoletimAbateDetalhe::changedByClerk();
    const auto text = [](const QVariant& v) { return db::isNull(v) ? QString() : v.toString(); };
    for (const char* column : {"QTDE_SAIDA_EMPE", "DESCRICAO_SAIDA1", "QUANTIDADE_SAIDA1",
                               "DESCRICAO_SAIDA2", "QUANTIDADE_SAIDA2"}) {
        const db::Field& f = bulletin.FieldByName(column);
        if (text(f.Value()) != text(f.OldValue())) return true;
    }
    return false;
}

// ---- recalculation of D ----

void TF_BoletimAbateDetalhe::recalculateExits() {
    // Needs shownMovement as filled by showMovement: only the three exits are replaced here, while
    // the previous balance, the entries and the heads slaughtered stay as computed at the showing.
    db::Query& bulletin = bulletinRow();
    // The exits as typed, with the movement's rule for D and E.
    shownMovement.exitsAlive = bulletin.FieldByName("QTDE_SAIDA_EMPE").AsFloat();
    shownMovement.exit1 = bulletin.FieldByName("QUANTIDADE_SAIDA1").AsFloat();
    shownMovement.exit2 = bulletin.FieldByName("QUANTIDADE_SAIDA2").AsFloat();
    SubtotalSaidas = shownMovement.D();
    lblSaidasSoma->setText(heads(SubtotalSaidas));
    // Written only when it differs: an unchanged balance is no change to ask about.
    db::Field& balance = bulletin.FieldByName("SALDO_PROXIMO_BOLETIM");
    // A null balance is written even when the result is 0, so the row then holds a number.
    if (balance.IsNull() || balance.AsFloat() != shownMovement.E())
        balance.SetAsFloat(shownMovement.E());
    showBalanceNotes();
}

void TF_BoletimAbateDetalhe::DBEdit1Enter(QObject* /*Sender*/) {
    recalculateExits();
}
void TF_BoletimAbateDetalhe::DBEdit3Enter(QObject* /*Sender*/) {
    recalculateExits();
}
void TF_BoletimAbateDetalhe::DBEdit5Enter(QObject* /*Sender*/) {
    recalculateExits();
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

// Goes through the button, so a double click, the menu entry and the button share one path.
void TF_BoletimAbateDetalhe::DBGrid1DblClick(QObject* /*Sender*/) {
    SpeedButton5->Click();
}
void TF_BoletimAbateDetalhe::DBGrid2DblClick(QObject* /*Sender*/) {
    SpeedButton3->Click();
}

void TF_BoletimAbateDetalhe::Q_CertificadoIIAfterOpen(db::Query& DataSet) {
    // Set on every opening, since showMovement closes and reopens the query at each showing.
    DataSet.FieldByName("VALOR_CREDITO").SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}
void TF_BoletimAbateDetalhe::Q_CertificadoIVAfterOpen(db::Query& DataSet) {
    DataSet.FieldByName("VALOR_CREDITO").SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// Fills the columns that tie a new certificate to its list: a key from the sequence, taken at the
// insert and not at the save, the bulletin's id, which is the value the list was opened with, and
// the kind.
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
