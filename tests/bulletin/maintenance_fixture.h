#pragma once
// The observation and maintenance windows over the bulletin list window of
// the demo database: the list is F_BoletimAbate, as the module makes it, and
// each window is shown without waiting (or run modally with a driver).

#include "bulletin_fixture.h"

#include "bulletin/U_DocumentoICMS.h"
#include "bulletin/U_ObservacaoBoletim.h"
#include "bulletin/U_RelBoletimAbate.h"
#include "bulletin/U_RelDemonstICMS.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>

class MaintenanceTest : public BulletinWindowTest {
protected:
    explicit MaintenanceTest(const QString& user = suitedb::kDemoClerk) : BulletinWindowTest(user) {
        F_BoletimAbate = show();
    }
    ~MaintenanceTest() override {
        for (ui::Form* w : opened) w->Free();
        F_RelBoletimAbate = nullptr;
        F_RelDemonstICMS = nullptr;
        F_BoletimAbate = nullptr;
    }

    double bulletin() { return window->MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat(); }
    double rows(const char* table, const QString& condition = "1 = 1") {
        return count(QString("SELECT COUNT(*) FROM KORVA_PEC.%1 WHERE ID_BOLETIM_ABATE = :I AND %2")
                         .arg(table, condition),
                     {{"I", bulletin()}});
    }
    QVariant stored(const QString& sql, double key) {
        return suite.connection().scalar(sql, {{"K", key}});
    }

    // The window shown without waiting, as its button would show it.
    template <class T>
    T* open(T*& reference) {
        reference = ui::CreateForm<T>(window);
        opened.push_back(reference);
        reference->Show();
        return reference;
    }
    // Closes a window shown without waiting; true when it went.
    static bool close(ui::Form* w) {
        w->Close();
        return !w->isVisible();
    }

    // Clicks `button` (which shows a window modally) with `drive` run inside
    // that window's loop; a drive that leaves it open fails and closes it.
    // The window's creation may run pending events: wait until it shows.
    static void whileModal(ui::SpeedButton* button, const std::function<void(ui::Form*)>& drive) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, drive] {
            auto* modal = qobject_cast<ui::Form*>(QApplication::activeModalWidget());
            if (!modal) return;
            poll->stop();
            poll->deleteLater();
            drive(modal);
            if (modal->InModal() && modal->ModalResult() == ui::mrNone) {
                ADD_FAILURE() << "the window was left open";
                modal->SetModalResult(ui::mrCancel);
            }
        });
        poll->start();
        button->Click();
        if (poll->isActive()) {
            ADD_FAILURE() << "no modal window";
            delete poll;
        }
    }

    // Runs `f` as an event handler: an error reaches the message box (script).
    template <class F>
    static void asHandler(QObject* sender, F&& f) {
        ui::guard(sender, std::forward<F>(f));
    }

    // A complete report line for the current bulletin, in the window's query.
    static void fillReportLine(db::Query& q, double quantity) {
        q.FieldByName("LOCALIDADE_UF").SetAsString("FE");
        q.FieldByName("DESCRICAO_ESPECIE_GADO").SetAsString("BOI");
        q.FieldByName("QUANTIDADE").SetAsFloat(quantity);
        q.FieldByName("VALOR_UNITARIO").SetAsFloat(2500);
        q.FieldByName("VALOR_TOTAL").SetAsFloat(2500 * quantity);
        q.FieldByName("PESO").SetAsFloat(450 * quantity);
        q.FieldByName("VALOR_CREDITO").SetAsFloat(300 * quantity);
    }

    // A column of the stored report line `key`, as a number.
    double storedLine(const char* column, double key) {
        return stored(QStringLiteral("SELECT %1 FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                                     "ID_REL_BOLETIM_ABATE = :K")
                          .arg(QLatin1String(column)),
                      key)
            .toDouble();
    }

    // A report line of the current bulletin stored directly, as the package
    // fills one: 12 head, a unit value of 5699,20 / 12 (474,9333...), 5699,20
    // in all, 5400,5 kg and a credit of 683,90; its key. Again on a stored
    // key, the line gets these figures back.
    double addReportLine(double key = 0) {
        if (key == 0)
            key = suite.connection()
                      .scalar("SELECT KORVA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL FROM DUAL")
                      .toDouble();
        suite.connection().execute(
            "DELETE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
            "ID_REL_BOLETIM_ABATE = :K",
            {{"K", key}});
        suite.connection().execute(
            "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE VALUES (:K, :I, 'DE', 'BOVINOS', 'BOI', "
            "12, :U, 5699.2, 5400.5, 683.9)",
            {{"K", key}, {"I", bulletin()}, {"U", 5699.2 / 12}});
        return key;
    }

    // A statement line of the current bulletin stored directly; its key.
    double addStatementLine(const QString& document) {
        const double key =
            suite.connection()
                .scalar("SELECT KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS.NEXTVAL FROM DUAL")
                .toDouble();
        suite.connection().execute(
            "INSERT INTO KORVA_PEC.REL_DEMONSTRATIVO_ICMS (ID_REL_DEMONSTRATIVO_ICMS, "
            "ID_BOLETIM_ABATE, DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS, DOCUMENTO_ICMS, CIDADE_ICMS, "
            "UF, BASE_CALCULO, ALIQUOTA_ICMS, ICMS_PAGO, NUMERO_NFE, SERIE, VALOR_OPERACAO, "
            "ICMS_INCIDENTE, CONTA_GRAFICA) VALUES (:K, :I, SYSDATE, 'GNRE', '1', :D, "
            "'CAMPO GRANDE', 'MS', 1000, 12, 120, 55, '1', 1000, 120, 120)",
            {{"K", key}, {"I", bulletin()}, {"D", document}});
        return key;
    }

    std::vector<ui::Form*> opened;
};
