#pragma once
// TF_BoletimAbateDetalhe: the bulletin detail editor. It shows the list
// window's current bulletin (its edit boxes and its balance are bound to the
// list's DS_MainTable, and the base's MainTable is the list's MainTable),
// works out its cattle movement A to E when it shows, recomputes D and the
// balance C - D as each quantity box is entered and left, and keeps the two
// lists of ICMS credit certificates through its certificate editors, each
// certificate written as soon as its editor saves.
//
// The list window creates one for its own lifetime (its FormCreate) and
// opens it with AlteraRegistro on its MainTable; its controls are built on
// first use (ui::Form), its certificate queries and editors with it. The movement's figures are
// the bulletin's own (printing/FiscalModel.h): its company, kind and
// recorded grouping, the same rule its printouts follow, whatever the list's
// boxes show. It owns its two certificate editors.

#include "bulletin/C_BoletimAbateDetalhe.h"
#include "printing/FiscalModel.h"
#include "platform/db/UpdateSQL.h"

class TF_BoletimAbate;
class TF_BoletimAbateCertificadoII;
class TF_BoletimAbateCertificadoIV;
namespace db {
class DataSource;
}

class TF_BoletimAbateDetalhe : public TCF_BoletimAbateDetalhe {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_BoletimAbateDetalhe")
public:
    explicit TF_BoletimAbateDetalhe(TF_BoletimAbate* owner);

    // The list window that owns the editor: the current bulletin, the
    // selected company and the choices of the clerk.
    TF_BoletimAbate* const ListWindow;

    // The certificates of the bulletin: kind 1 ("II") and kind 0 ("IV").
    db::Query* Q_CertificadoII = nullptr;
    db::DataSource* DS_CertificadoII = nullptr;
    db::UpdateSQL UPD_CertificadoII;
    db::Query* Q_CertificadoIV = nullptr;
    db::DataSource* DS_CertificadoIV = nullptr;
    db::UpdateSQL UPD_CertificadoIV;

    TF_BoletimAbateCertificadoII* F_BoletimAbateCertificadoII = nullptr;
    TF_BoletimAbateCertificadoIV* F_BoletimAbateCertificadoIV = nullptr;

    // Heads of cattle, set to 0 at every showing.
    double QtdeAbatida = 0;       // slaughtered on the day
    double SubtotalEntradas = 0;  // C = A + B
    double SubtotalSaidas = 0;    // D, once a quantity box was entered or left

    // Recompute D and the balance; each runs on entering and on leaving its box.
    void DBEdit1Enter(QObject* Sender);
    void DBEdit3Enter(QObject* Sender);
    void DBEdit5Enter(QObject* Sender);

    void SpeedButton4Click(QObject* Sender);  // II: new certificate
    void SpeedButton5Click(QObject* Sender);  // II: change the current one
    void SpeedButton6Click(QObject* Sender);  // II: delete it, asking first
    void SpeedButton2Click(QObject* Sender);  // IV: new certificate
    void SpeedButton3Click(QObject* Sender);  // IV: change the current one
    void SpeedButton7Click(QObject* Sender);  // IV: delete it, asking first
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid2DblClick(QObject* Sender);

    void Q_CertificadoIIAfterOpen(db::Query& DataSet);
    void Q_CertificadoIVAfterOpen(db::Query& DataSet);
    void Q_CertificadoIIAfterInsert(db::Query& DataSet);
    void Q_CertificadoIVAfterInsert(db::Query& DataSet);

    // The movement as last shown, the exits as the row holds them.
    printing::CattleMovement shownMovement;

    // After another clerk's change: the bulletin's figures shown again.
    void rowReloaded() override;
    QString rowDescription() const override;  // "O boletim 074/2026"
    // Only what the clerk typed asks before closing: a balance worked out
    // anew from the day's data is shown and explained, not asked about.
    bool changedByClerk() const override;

protected:
    void BuildComponents() override;
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;

private:
    void buildQueries();
    void connectHandlers();
    void recalculateExits();
    void showMovement();
    void showBalanceNotes();
    QString storedBalanceNote_;  // why the balance differs from the stored one
    void newCertificate(db::Query& q, double tipo);
    db::Query& bulletinRow() const;
};
