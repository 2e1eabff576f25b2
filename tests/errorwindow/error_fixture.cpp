/*
 * Sets up a scratch suite database holding one company and one user, logs that user in and exposes
 * the connection under the name "Data_Base". Tests then note inconsistencies and count the
 * recorded rows through the same connection, while the code under test goes by way of the named
 * database. HangGuard stands apart: it needs a running event loop, which a modal window supplies.
 */
#include "error_fixture.h"

#include "platform/db/Location.h"
#include "platform/ui/Form.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QApplication>

namespace errortest {

// Has to be constructed before the modal call, because that call blocks. Destroying the guard
// destroys its timer, so a test that finishes in time is left alone.
HangGuard::HangGuard(int ms) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<ui::Form*>(w);
            if (form && form->InModal()) {
                // Set when a modal form was really found, so a late timeout with nothing open does
                // not count.
                fired_ = true;
                form->SetModalResult(ui::mrAbort);
            }
        }
    });
    timer_.start(ms);
}

void ErrorWindowTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    conn = testsupport::createSuiteDatabase(dir.path());
    conn->execute(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) "
                                 "VALUES (:C, :R, 'RS')"),
                  {{QStringLiteral("C"), kEmpresa}, {QStringLiteral("R"), kRazaoSocial}});
    conn->execute(
        QStringLiteral("INSERT INTO USUARIO (NOME, CODIGO_EMPRESA_PADRAO) VALUES ('ana', :C)"),
        {{QStringLiteral("C"), kEmpresa}});
    suitedb::login(*conn, QStringLiteral("ana"));
    database = std::make_unique<db::Database>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->Attach(conn.get());
}

void ErrorWindowTest::TearDown() {
    // The database was given a bare pointer to the connection, so it goes first.
    database.reset();
    conn.reset();
}

void ErrorWindowTest::noteInconsistency(double empresa, const QDate& data, double chave,
                                        const QString& especie, const QString& documento,
                                        const QString& descricao) {
    conn->execute(
        QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ANOTA_INCONSISTENCIA("
                       ":EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO); END;"),
        {{QStringLiteral("EMPRESA"), empresa},
         {QStringLiteral("DATA"), QDateTime(data, QTime(0, 0))},
         {QStringLiteral("CHAVE"), chave},
         {QStringLiteral("ESPECIE"), especie},
         {QStringLiteral("DOCUMENTO"), documento},
         {QStringLiteral("DESCRICAO"), descricao}});
}

int ErrorWindowTest::recordedRows() {
    return conn
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fis.inconsistencia_contabilizacao"))
        .toInt();
}

}  // namespace errortest
