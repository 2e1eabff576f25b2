/*
 * Reads the host's command line into a HostOptions, starting from the defaults that struct
 * carries. Parsing stops at the first error, with a sentence for the user in *error.
 */
#include "apps/korva-host/HostOptions.h"

#include <QCoreApplication>
#include <QStringList>

QString hostUsage() {
    return QStringLiteral(
        "uso: korva-host [--db DIR] [--user NOME] [--company N] [--language N]\n"
        "                [--non-modal] [--module ARQUIVO] [--lookup \"SELECT ...\"]\n"
        "  --db DIR        banco embutido (padrão: banco de demonstração na pasta de dados do "
        "usuário, criado no primeiro uso), ou um banco PostgreSQL (URI postgresql:// ou "
        "palavras-chave da libpq; a senha vem do PGPASSFILE)\n"
        "  --user NOME     usuário da sessão (padrão: clerk)\n"
        "  --company N     empresa corrente da sessão (padrão: 1)\n"
        "  --language N    idioma entregue ao módulo: 1 português, 2 espanhol, 3 inglês\n"
        "  --non-modal     abre a janela sem esperar e roda o laço de eventos até fechar\n"
        "  --module ARQ    caminho de libboletimabate.so\n"
        "  --lookup SQL    (desenvolvimento) abre a pesquisa de registros sobre o SELECT em vez\n"
        "                  da janela do boletim e escreve o valor da primeira coluna escolhido\n"
        "Saída: 0 feito, 1 falhou (o motivo numa frase), 2 linha de comando inválida.\n");
}

// True means that *o can be used, also when only help was asked for. After false, *o may be partly
// filled. It works on argv itself because main calls it before a QApplication exists.
bool parseHostOptions(int argc, char** argv, HostOptions* o, QString* error) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the value, so that the loop does not read it as an option. The value is
        // taken as it stands: "--db --user" sets the database to "--user". The reference a stays
        // on the option's name.
        auto value = [&](QString* out) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("a opção %1 precisa de um valor.").arg(a);
                return false;
            }
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so an unknown option later on the line is still an
            // error.
            o->help = true;
        } else if (a == "--non-modal") {
            o->nonModal = true;
        } else if (a == "--db") {
            if (!value(&o->databaseDir)) return false;
        } else if (a == "--user") {
            // Each occurrence overwrites the one before, so the last --user wins.
            if (!value(&o->user)) return false;
        } else if (a == "--language") {
            if (!value(&o->language)) return false;
        } else if (a == "--module") {
            if (!value(&o->modulePath)) return false;
        } else if (a == "--lookup") {
            if (!value(&o->lookupSql)) return false;
            // A blank statement is refused here because main takes an empty lookupSql to mean the
            // bulletin window.
            if (o->lookupSql.trimmed().isEmpty()) {
                *error = QStringLiteral("a opção --lookup precisa de um SELECT.");
                return false;
            }
        } else if (a == "--company") {
            if (!value(&v)) return false;
            bool ok = false;
            // A text that does not convert leaves 0 here, but the false return keeps the caller
            // from using it.
            o->company = v.toDouble(&ok);
            if (!ok) {
                *error = QStringLiteral("empresa inválida: %1").arg(v);
                return false;
            }
        } else {
            *error =
                QStringLiteral("opção desconhecida: %1 (korva-host --help mostra o uso).").arg(a);
            return false;
        }
    }
    return true;
}
