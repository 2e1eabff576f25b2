#pragma once
// The bulletin detail editor opened from the list window on the demo
// database of bulletin_fixture.h, with the figures the editor must show
// worked out independently from the stored purchases.

#include "bulletin/C_BoletimAbateCertificado.h"
#include "bulletin/U_BoletimAbateDetalhe.h"
#include "bulletin_fixture.h"
#include "tests/support/ModalSteps.h"

#include <QLabel>
#include <functional>
#include <memory>

// A bulletin of company 1 as stored.
struct StoredBulletin {
    double id = 0, numero = 0, ano = 0, group = 0;
    QDate day;
};

class DetailEditorTest : public BulletinWindowTest {
protected:
    explicit DetailEditorTest(const QString& user = suitedb::kDemoClerk)
        : BulletinWindowTest(user) {}

    // Company 1's bulletin of `kind` on the day `daysBack` before today,
    // the lowest numbered one.
    StoredBulletin bulletinOf(int daysBack, const char* kind);
    // The list on the bulletin's day under the "Abate" choice, at that bulletin.
    void listAt(const StoredBulletin& b, int abate = 0);
    TF_BoletimAbateDetalhe* editor() { return window->F_BoletimAbateDetalhe; }

    // Runs fn inside the detail editor's run opened with "&Altera". A run fn
    // leaves open, nobody having asked to close it, is closed with its
    // changes dropped.
    void withEditor(std::function<void(TF_BoletimAbateDetalhe&)> fn);
    // Schedules fn inside the next run of a certificate editor (opened by
    // what the caller does next), with the same closing rule.
    static void inCertificateEditor(TF_DetailGrid5* certificateEditor,
                                    std::function<void(TCF_BoletimAbateCertificado&)> fn);
    // Gives the window the focus and types into a box as the user would.
    static void typeInto(QWidget* window, QWidget* box, const QString& text);

    // Heads received for the day by company 1 (entries of the day), from
    // its own state and in all, of a kind, of one group or of all.
    struct Entries {
        double inState = 0, total = 0;
    };
    Entries entriesOf(const QDate& day, const QString& kind, const QVariant& group);
    // Heads slaughtered on the day by the day's slaughter queries.
    double slaughteredOn(const QDate& day, const QString& kind, double group, bool grouped);

    // Every column of a bulletin row, as stored: first the nine the editor
    // never writes, then SALDO_PROXIMO_BOLETIM (kBalance) and the five it
    // edits: QTDE_SAIDA_EMPE, DESCRICAO_SAIDA1, QUANTIDADE_SAIDA1,
    // DESCRICAO_SAIDA2, QUANTIDADE_SAIDA2.
    QVariantList storedRow(double id);
    static constexpr int kBalance = 9;

public:
    void execute(const QString& sql, const QVariantMap& params = {}) {
        suite.connection().execute(sql, params);
    }
    std::vector<QVariantList> select(const QString& sql, const QVariantMap& params = {}) {
        return suite.connection().select(sql, params);
    }
};

QString headsText(double value);
