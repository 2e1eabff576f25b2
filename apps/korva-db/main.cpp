// korva-db: creates embedded suite databases, fills them, runs SQL on them.

#include "apps/korva-db/Commands.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* const kUsage =
    "Uso:\n"
    "  korva-db create PASTA\n"
    "  korva-db init PASTA [--demo] [--days N] [--companies M] [--seed S] [--until AAAA-MM-DD]\n"
    "  korva-db sql PASTA \"INSTRUÇÃO\" [--param NOME=VALOR]... [--user NOME]\n"
    "  korva-db set-role-password PASTA   (lê a nova senha da entrada padrão)\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("create")) return korvadb::createCommand(args);
    if (command == QLatin1String("init")) return korvadb::initCommand(args);
    if (command == QLatin1String("sql")) return korvadb::sqlCommand(args);
    if (command == QLatin1String("set-role-password")) return korvadb::setRolePasswordCommand(args);
    QTextStream(stderr) << QString::fromUtf8(kUsage);
    return command.isEmpty() || command == QLatin1String("--help") ? 0 : 1;
}
