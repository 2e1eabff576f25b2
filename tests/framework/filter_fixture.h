#pragma once

// Shared pieces of the filter dialog tests: a throw-away embedded database
// with the connection "Data_Base", a small table of animals with text,
// number, date and memo columns, a list-shaped main statement over it with a
// parameter, and a runner that fills the dialog's criteria, answers its
// modal loop and reports what happened.

#include "host/ModuleQuery.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/FilterCriteria.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/EmbeddedDataBase.h"
#include "tests/support/FilterDriving.h"
#include "tests/support/ModalSteps.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace filtertest {

// The list statement as a list window writes it: an outer select over the
// real query, so that the condition and ordering parts go at its end.
inline QStringList baseStatement() {
    return {QStringLiteral("SELECT * FROM ("),
            QStringLiteral("  SELECT NUMERO, DESCRICAO_GRUPO_ESPECIE, DATA_ABATE, OBS"),
            QStringLiteral("  FROM KORVA_PEC.FILTRO_ANIMAL WHERE EMPRESA = :EMPRESA"),
            QStringLiteral(")")};
}

// What one call of Filtro left behind.
struct FilterRun {
    bool ok = false;       // the dialog's OK
    bool aborted = false;  // Filtro ended with the silent abort
    std::vector<ui::MessageBoxScript::Shown> messages;
};

class FilterFixture : public testsupport::EmbeddedDataBaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EmbeddedDataBaseTest::SetUp());
        exec(
            "CREATE TABLE KORVA_PEC.FILTRO_ANIMAL (EMPRESA NUMBER, NUMERO NUMBER, "
            "DESCRICAO_GRUPO_ESPECIE VARCHAR2(40), DATA_ABATE DATE, OBS CLOB)");
        const char* rows[] = {
            "1, 1, 'BOVINOS', '01/02/2024', 'nota de abate'",
            "1, 2, 'SUINOS', '15/03/2024', NULL",
            "1, 2.5, 'BOV; DROP --', '10/02/2024', NULL",
            "1, 10, 'BUBALINOS', NULL, 'outra nota'",
            "1, 12, 'O''BRIEN', '20/03/2024', NULL",
            "1, 15, 'x'' OR ''1''=''1', '01/04/2024', NULL",
            "1, 20, NULL, '02/04/2024', NULL",
            "2, 30, 'BOVINOS', '01/02/2024', NULL",
        };
        for (const char* r : rows) {
            const QStringList v = QString::fromUtf8(r).split(QStringLiteral(", "));
            exec(QStringLiteral("INSERT INTO KORVA_PEC.FILTRO_ANIMAL VALUES (%1, %2, %3, %4, %5)")
                     .arg(v[0], v[1], v[2],
                          v[3] == QLatin1String("NULL")
                              ? v[3]
                              : QStringLiteral("TO_DATE(%1, 'DD/MM/YYYY')").arg(v[3]),
                          v[4]));
        }
    }
    // The main query of a list window, open for company `empresa`.
    std::unique_ptr<db::Query> mainTable(const QStringList& extra = {}, double empresa = 1) {
        auto q = host::moduleQuery(baseStatement() + extra);
        q->ParamByName("EMPRESA").SetAsFloat(empresa);
        q->Open();
        return q;
    }

    // NUMERO of every row of q, in the query's order.
    static QStringList numbers(db::Query& q) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << QString::number(q.FieldByName("NUMERO").AsFloat());
        q.First();
        return out;
    }

    // Fills the dialog's criteria as the list window does (rows by position).
    static void fillCriteria(TF_FiltroGlobal2& dlg, const QList<filter::Criterion>& rows) {
        testsupport::Criteria values;
        for (const filter::Criterion& c : rows)
            values << QStringList{c.conector, c.campo, c.operador, c.valor1, c.valor2};
        testsupport::setRows(*dlg.Q_Criterio, values);
    }

    // Runs Filtro on `table` with the given criteria; `drive` runs inside
    // the dialog's modal loop and must close it (default: OK pressed).
    FilterRun runFilter(db::Query& table, const QList<filter::Criterion>& rows,
                        std::function<void(TF_FiltroGlobal2&)> drive = {}) {
        QObject owner;
        auto* dlg = new TF_FiltroGlobal2(&owner);
        fillCriteria(*dlg, rows);
        if (!drive) drive = [](TF_FiltroGlobal2& d) { d.B_OK->Click(); };
        QTimer::singleShot(0, dlg, [dlg, drive] { drive(*dlg); });
        FilterRun run;
        ui::MessageBoxScript script;
        try {
            dlg->Filtro(&table);
        } catch (const db::Abort&) {
            run.aborted = true;
        }
        run.ok = dlg->OK;
        run.messages = script.shown();
        dlg->Free();
        return run;
    }
};

}  // namespace filtertest
