// korva-host: stands in for the suite's host application. It opens the
// embedded suite database, logs the user in, makes a company current, writes
// the session rows meant for the module, loads the module and calls its
// exports in the order the module expects: DBSync, Ex_F_BoletimAbate, LibExit.

#include "apps/korva-host/HostOptions.h"
#include "apps/korva-host/ModuleLoader.h"
#include "apps/korva-host/SessionSetup.h"
#include "platform/files/RuntimeFolder.h"
#include "suitedb/SuiteDb.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

bool displayAvailable() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Status 1: the work failed; 2: a command line the host cannot take.
int fail(const QString& message, int status = 1) {
    QTextStream(stderr) << "korva-host: " << message << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    QString error;
    if (!parseHostOptions(argc, argv, &options, &error)) return fail(error, 2);
    if (options.help) {
        QTextStream(stdout) << hostUsage();
        return 0;
    }
    if (!displayAvailable()) {
        return fail(QStringLiteral(
            "nenhuma tela disponível: defina DISPLAY ou rode com QT_QPA_PLATFORM=offscreen."));
    }
    // The module reads the role's password from the deployment settings.
    suitedb::keepSecretsOutOfCoreDumps();
    files::ensureRuntimeFolder();
    QApplication app(argc, argv);
    try {
        auto connection = openHostSession(options);
        ModuleLoader module(options.modulePath);
        module.DBSync(connection.get());
        if (!options.lookupSql.isEmpty()) {
            QString picked;
            const bool chosen = module.PesquisaGlobal5(options.lookupSql, &picked);
            module.LibExit();
            if (!chosen) return fail(QStringLiteral("nenhum valor escolhido."));
            QTextStream(stdout) << picked << '\n';
            return 0;
        }
        module.Ex_F_BoletimAbate(!options.nonModal);
        if (options.nonModal) app.exec();
        module.LibExit();
        return 0;
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
