// korva-db: creates suite databases, fills them, upgrades them, runs SQL on them.

#include "apps/korva-db/Commands.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The limits for --days and --companies are written out here as digits, so they have to change
// together with the constants the init command checks against.
const char* const kUsage =
    "Uso:\n"
    "  korva-db create BANCO\n"
    "  korva-db init BANCO [--demo] [--days N] [--companies M] [--seed S] [--until AAAA-MM-DD]\n"
    "  korva-db sql BANCO \"INSTRUÇÃO\" [--param NOME=VALOR]... [--user NOME]\n"
    "  korva-db set-role-password BANCO   (lê a nova senha da entrada padrão)\n"
    "  korva-db upgrade BANCO   (leva um banco antigo à versão do esquema deste programa)\n"
    "  korva-db check BANCO   (verificação de integridade de um banco embutido)\n"
    "  korva-db backup BANCO ARQUIVO   (cópia de segurança do banco em uso, num só arquivo)\n"
    "  korva-db restore ARQUIVO BANCO [--force]   (--force substitui um banco existente)\n"
    "BANCO é a pasta de um banco embutido ou um banco num servidor PostgreSQL\n"
    "(URI postgresql:// ou palavras-chave da libpq; a senha vem do PGPASSFILE).\n"
    "--days vai até 3660 e --companies até 99.\n"
    "Saída: 0 feito, 1 falhou (o motivo numa frase), 2 linha de comando inválida.\n";

}  // namespace

// The first argument picks the command and the rest go to it untouched: "korva-db sql DIR 'SELECT
// 1'" calls sqlCommand with two arguments. The comparison is exact, so "SQL" is an unknown
// command.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // takeFirst needs a list that is not empty, hence the test. It also removes the command's
    // name, which the commands would otherwise count as a positional argument.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("create")) return korvadb::createCommand(args);
    if (command == QLatin1String("init")) return korvadb::initCommand(args);
    if (command == QLatin1String("sql")) return korvadb::sqlCommand(args);
    if (command == QLatin1String("set-role-password")) return korvadb::setRolePasswordCommand(args);
    if (command == QLatin1String("upgrade")) return korvadb::upgradeCommand(args);
    if (command == QLatin1String("check")) return korvadb::checkCommand(args);
    if (command == QLatin1String("backup")) return korvadb::backupCommand(args);
    if (command == QLatin1String("restore")) return korvadb::restoreCommand(args);
    // Asked for, the usage is the answer; otherwise it follows what was wrong.
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        // The usage holds accented letters, so its bytes are decoded as UTF-8. The temporary
        // stream flushes when it is destroyed at the end of the statement.
        QTextStream(stdout) << QString::fromUtf8(kUsage);
        return 0;
    }
    // No command ran, so the message goes to stderr and the status is 2, the same as for a bad
    // option.
    QTextStream err(stderr);
    if (command.isEmpty())
        err << "korva-db: falta o comando (korva-db --help lista os comandos).\n";
    else
        err << "korva-db: comando desconhecido: " << command
            << " (korva-db --help lista os comandos).\n";
    return 2;
}
