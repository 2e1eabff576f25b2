/*
 * Runs the tool's subcommands on a suite database. Each command body runs inside guarded, which
 * turns whatever the helpers throw into a message on stderr and an exit status. Arguments go
 * through parse first, so a bad command line ends the command before a database is opened or
 * created. Answers go to one shared stdout stream and messages to one shared stderr stream; both
 * are buffered, so output has to be flushed before the process is cut short by endIfDone.
 */
#include "apps/korva-db/Commands.h"

#include "apps/korva-db/ValueText.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Location.h"
#include "platform/db/sqlite/Embedded.h"
#include "suitedb/Backup.h"
#include "suitedb/SuiteDb.h"

#include <QTextStream>
#include <algorithm>
#include <limits>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace korvadb {

namespace {

// One stream serves the whole process: two streams over the same stdout would each hold a buffer
// and could mix up the order of the text.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Thrown for bad command lines; the text is shown as it is, with status 2.
struct UsageError {
    QString text;
};

// Returns 1 so that a handler can pass it straight on as the exit status. For a UsageError guarded
// ignores that value and returns 2.
int fail(const QString& text) {
    err() << text << Qt::endl;
    return 1;
}

// Once the answer is out, a connection the process's end closes as well as
// closing it would (Backend::closesWithProcess) is left to it: closing frees
// every object of the schemas SQLite read, one by one, and with the rest of
// the process's teardown that costs about as much as the query. Under the
// sanitizers the tool ends the long way, so that their check at the end
// still sees everything.
void endIfDone(db::Connection& conn) {
#ifndef __SANITIZE_ADDRESS__
    if (!conn.backend().closesWithProcess()) return;
    // _Exit runs no destructors and flushes no stdio buffer, so whatever is still held must go out
    // here: first the two text streams, which write through stdio, then every open stdio stream.
    out().flush();
    err().flush();
    std::fflush(nullptr);
    // The status is fixed at 0, so this may be reached only after the statement has succeeded and
    // its whole output is written.
    std::_Exit(0);
#else
    (void)conn;
#endif
}

// Options "--name value" after the positional arguments. An option's name
// has no blank in it: an argument with one ("-- nota\nSELECT ...") is a
// statement that starts with a comment.
struct Options {
    QStringList positional;
    // A list and not a map, so that a repeated option keeps each of its values in order;
    // sqlCommand binds one parameter per --param pair.
    QList<QPair<QString, QString>> named;
    QStringList flags;

    // The first occurrence wins: "--days 5 --days 9" gives "5". Callers that test the result for
    // emptiness treat an empty value like a missing option.
    QString value(const QString& name, const QString& fallback = {}) const {
        for (const auto& [n, v] : named)
            if (n == name) return v;
        return fallback;
    }
};

// The two lists name what the calling command accepts; another word that starts with "--" and has
// no blank is a usage error. For sql, the arguments DIR, "SELECT 1", --param, A=1 give two
// positional entries and the one named pair (--param, A=1).
Options parse(const QStringList& args, const QStringList& withValue, const QStringList& flags) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool blank = std::any_of(a.begin(), a.end(), [](QChar c) { return c.isSpace(); });
        if (!a.startsWith(QLatin1String("--")) || blank) {
            o.positional.append(a);
        } else if (flags.contains(a)) {
            o.flags.append(a);
        } else if (withValue.contains(a)) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("Falta o valor de %1.").arg(a)};
            // The increment uses up the value, so the loop does not look at it again. It is taken
            // as it stands, even when it starts with "--".
            o.named.append({a, args[++i]});
        } else {
            throw UsageError{QStringLiteral("Opção desconhecida: %1").arg(a)};
        }
    }
    return o;
}

// The demo's bounds: ten years of days, and as many companies as the
// company box shows with two digits.
constexpr int kMaxDemoDays = 3660;
constexpr int kMaxDemoCompanies = 99;

// A missing or empty option gives the fallback, which is not checked against the limit. Otherwise
// the result lies between 1 and most: with most at 99, "99" is accepted and "100" is refused.
int wholeNumber(const Options& o, const QString& name, int fallback,
                int most = std::numeric_limits<int>::max()) {
    const QString text = o.value(name);
    if (text.isEmpty()) return fallback;
    bool ok = false;
    const int n = text.toInt(&ok);
    // Text that is no number, such as "abc", and a number too big for an int both clear ok; "0"
    // and "-3" convert but fail the second test.
    if (!ok || n < 1)
        throw UsageError{
            // Both texts are filled in by one call, so a "%2" typed by the user as part of the
            // value is not itself replaced.
            QStringLiteral("%1 espera um número inteiro positivo: %2").arg(name, text)};
    if (n > most)
        throw UsageError{QStringLiteral("%1 vai até %2: %3").arg(name).arg(most).arg(text)};
    return n;
}

// Accepts exactly one positional argument. The command name serves only to complete the usage
// line.
QString directory(const Options& o, const char* command) {
    if (o.positional.size() != 1)
        throw UsageError{
            QStringLiteral("Uso: korva-db %1 PASTA|CONEXÃO ...").arg(QLatin1String(command))};
    return o.positional.first();
}

std::unique_ptr<db::Connection> open(const QString& dir) {
    suitedb::registerCatalog();
    return db::openConnection(dir);
}

// The role's password: KORVA_ROLE_PASSWORD, else a random one nobody sees.
QString initialRolePassword() {
    // This comes before the password is read or generated, so that the secret is not yet in this
    // function's hands when the protection is set.
    suitedb::keepSecretsOutOfCoreDumps();
    const QString fromEnvironment = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    // A variable that is set but empty counts as not set, so it gives a random password and not an
    // empty one.
    return fromEnvironment.isEmpty() ? suitedb::randomRolePassword() : fromEnvironment;
}

// Calls the body and passes its status on. Handlers are tried in order, so a db::Error is reported
// with its own text() even if it is a std::exception too. By the time a handler prints, the body's
// locals, an open connection among them, have been destroyed by the unwinding.
template <typename F>
int guarded(F&& body) {
    try {
        return body();
    } catch (const UsageError& e) {
        fail(e.text);
        return 2;
    } catch (const db::Error& e) {
        return fail(e.text());
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}

// Chooses between Open and ExecSQL in sqlCommand. For "-- nota\nSELECT 1" the first pass of the
// loop cuts the text after the line break, the second finds no comment and stops, and the first
// word is SELECT, so the answer is true.
bool returnsRows(const QString& sql) {
    // First word, past comments and blanks.
    QString s = sql.trimmed();
    while (true) {
        if (s.startsWith(QLatin1String("--"))) {
            // A line comment without a line break runs to the end of the text, which leaves
            // nothing: the word is then empty and the answer false.
            const qsizetype nl = s.indexOf(QLatin1Char('\n'));
            s = nl < 0 ? QString() : s.mid(nl + 1).trimmed();
        } else if (s.startsWith(QLatin1String("/*"))) {
            const qsizetype end = s.indexOf(QLatin1String("*/"));
            s = end < 0 ? QString() : s.mid(end + 2).trimmed();
        } else {
            break;
        }
    }
    // The word is its run of ASCII letters and underscores: a loop, where a
    // regular expression would cost its compilation on every run of the tool.
    const auto inWord = [](char16_t c) {
        // The underscore counts as part of the word, so a name like WITH_X is not taken for WITH,
        // while "SELECT*" still ends after SELECT.
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    qsizetype end = 0;
    while (end < s.size() && inWord(s[end].unicode())) ++end;
    const QStringView word = QStringView(s).first(end);
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0;
}

// Needs the statement already set on the query, since the parameter is looked up there by name.
void bindParam(db::Query& q, const QString& assignment) {
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    // A position of 0 means an empty name and -1 means no "=" at all; both are refused. Only the
    // first "=" divides, so "X=a=b" binds "a=b" to X.
    if (eq <= 0) throw UsageError{QStringLiteral("--param espera NOME=VALOR: %1").arg(assignment)};
    const QString name = assignment.left(eq).trimmed();
    db::Param* p = q.FindParam(name);
    if (!p) throw UsageError{QStringLiteral("A instrução não tem o parâmetro :%1.").arg(name)};
    const QVariant v = paramValue(assignment.mid(eq + 1));
    // The type paramValue chose picks the setter: "N=12" is bound as a number, "D=2024-03-05" as a
    // date without a time, and "T=abc" as text.
    if (v.typeId() == QMetaType::Double)
        p->SetAsFloat(v.toDouble());
    else if (v.typeId() == QMetaType::QDateTime)
        p->SetAsDate(v.toDateTime().date());
    else
        p->SetAsString(v.toString());
}

QString readSecretLine() {
    termios saved{};
    // Echo is touched only when stdin is a terminal whose settings could be read, because those
    // saved settings are what gets put back. Piped input is read without a prompt.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        // The prompt has no line break, so it needs the explicit flush to appear before the read
        // blocks. On stderr it stays out of redirected output.
        err() << "Nova senha da função KORVA_USER: " << Qt::flush;
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        // The terminal belongs to the shell as well and would stay without echo after the tool
        // ends if this were left out.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the line break is written here.
        err() << Qt::endl;
    }
    return line;
}

}  // namespace

int createCommand(const QStringList& args) {
    return guarded([&] {
        // The callback is empty: this command adds no schema, password or data of its own, unlike
        // init.
        db::createFilledDatabase(directory(parse(args, {}, {}), "create"), [](db::Connection&) {});
        return 0;
    });
}

int initCommand(const QStringList& args) {
    return guarded([&] {
        const Options o = parse(args, {"--days", "--companies", "--seed", "--until"}, {"--demo"});
        const QString dir = directory(o, "init");
        suitedb::DemoOptions demo;
        // All the numbers and the date are checked before the database is touched, so a usage
        // error leaves nothing half made. Without options the demo has 90 days, 2 companies and
        // seed 1.
        demo.days = wholeNumber(o, QStringLiteral("--days"), 90, kMaxDemoDays);
        demo.companies = wholeNumber(o, QStringLiteral("--companies"), 2, kMaxDemoCompanies);
        demo.seed = quint32(wholeNumber(o, QStringLiteral("--seed"), 1));
        // Without --until the date keeps the default that DemoOptions gives it.
        if (!o.value(QStringLiteral("--until")).isEmpty()) {
            demo.until = QDate::fromString(o.value(QStringLiteral("--until")), Qt::ISODate);
            if (!demo.until.isValid())
                throw UsageError{QStringLiteral("--until espera uma data AAAA-MM-DD: %1")
                                     .arg(o.value(QStringLiteral("--until")))};
        }
        // The order matters: the schema comes first, then the role's password, and the demo data
        // last, on top of the schema. Without --demo the demo options are still checked but not
        // used.
        const auto fill = [&](db::Connection& conn) {
            suitedb::initSchema(conn);
            suitedb::setRolePassword(conn, initialRolePassword());
            if (o.flags.contains(QStringLiteral("--demo"))) suitedb::generateDemo(conn, demo);
        };
        // An existing database is filled in place through a connection that lives until the end of
        // this statement; otherwise a new one is created and handed to the same steps.
        if (db::isDatabase(dir))
            fill(*open(dir));
        else
            db::createFilledDatabase(dir, fill);
        return 0;
    });
}

int sqlCommand(const QStringList& args) {
    return guarded([&] {
        const Options o = parse(args, {"--param", "--user"}, {});
        if (o.positional.size() != 2)
            throw UsageError{
                QStringLiteral("Uso: korva-db sql PASTA|CONEXÃO \"INSTRUÇÃO\" [--param "
                               "NOME=VALOR]... [--user NOME]")};
        // Declared before the Database and the Query, so it is destroyed after both of them.
        auto conn = open(o.positional[0]);
        if (!o.value(QStringLiteral("--user")).isEmpty())
            suitedb::login(*conn, o.value(QStringLiteral("--user")));

        // The query reaches the connection through the name KORVA_DB, which has to be the same on
        // both objects.
        db::Database database;
        database.SetDatabaseName(QStringLiteral("KORVA_DB"));
        database.Attach(conn.get());
        db::Query q;
        q.DatabaseName = QStringLiteral("KORVA_DB");
        const QString sql = o.positional[1];
        q.SetSQL(sql);
        for (const auto& [name, value] : o.named)
            if (name == QLatin1String("--param")) bindParam(q, value);

        // A statement that returns no rows prints nothing; its success shows only in status 0.
        if (!returnsRows(sql)) {
            q.ExecSQL();
            // May not return. The lines after it serve connections that must be closed in the
            // ordinary way, and builds with the address sanitizer.
            endIfDone(*conn);
            database.Detach();
            return 0;
        }
        q.Open();
        // The header line is written even when the result has no rows.
        out() << q.FieldNames().join(QLatin1Char('\t')) << '\n';
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            // valueText escapes tabs and line breaks inside text, so a row stays on one line and
            // its cells stay in their columns.
            for (int i = 0; i < q.FieldCount(); ++i) cells.append(valueText(q.Fields(i).Value()));
            out() << cells.join(QLatin1Char('\t')) << '\n';
        }
        out().flush();
        endIfDone(*conn);
        q.Close();
        database.Detach();
        return 0;
    });
}

int upgradeCommand(const QStringList& args) {
    return guarded([&] {
        const QString dir = directory(parse(args, {}, {}), "upgrade");
        auto conn = open(dir);
        // Read before the upgrade changes it, since the closing message names the version the
        // database came from.
        const int from = suitedb::schemaVersion(*conn);
        const int steps = suitedb::upgradeSchema(*conn, [](const QString& step) {
            // Flushed step by step, so that the steps already reported stay visible if a later one
            // throws.
            out() << step << '\n' << Qt::flush;
        });
        if (steps == 0)
            out() << QStringLiteral("O banco já está na versão %1 do esquema; nada a fazer.\n")
                         .arg(suitedb::kSchemaVersion);
        else
            out() << QStringLiteral("Banco atualizado da versão %1 para a %2 do esquema.\n")
                         .arg(from)
                         .arg(suitedb::kSchemaVersion);
        out().flush();
        return 0;
    });
}

int checkCommand(const QStringList& args) {
    return guarded([&] {
        auto conn = open(directory(parse(args, {}, {}), "check"));
        const QStringList problems = db::sqlite::checkIntegrity(*conn);
        // Problems found are the answer of this command, so they go to stdout; only the status of
        // 1 marks the result as bad.
        for (const QString& problem : problems) out() << problem << '\n';
        if (problems.isEmpty()) out() << "Integridade verificada: nenhum problema.\n";
        out().flush();
        return problems.isEmpty() ? 0 : 1;
    });
}

namespace {

// The end of a sentence that backup and restore each begin, which is why it starts in lower case.
// The time is shown in the local zone.
QString summaryText(const suitedb::BackupSummary& s) {
    return QStringLiteral("tirada em %1: versão %2 do esquema, %3 boletins de abate")
        .arg(s.taken.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .arg(s.schemaVersion)
        .arg(s.bulletins);
}

}  // namespace

int backupCommand(const QStringList& args) {
    return guarded([&] {
        const Options o = parse(args, {}, {});
        if (o.positional.size() != 2)
            throw UsageError{QStringLiteral("Uso: korva-db backup PASTA|CONEXÃO ARQUIVO")};
        // The locations are passed on as text; this command opens no connection itself.
        const suitedb::BackupSummary s = suitedb::backupDatabase(o.positional[0], o.positional[1]);
        out() << QStringLiteral("Cópia de segurança gravada em %1, %2.\n")
                     .arg(o.positional[1], summaryText(s));
        out().flush();
        return 0;
    });
}

int restoreCommand(const QStringList& args) {
    return guarded([&] {
        const Options o = parse(args, {}, {QStringLiteral("--force")});
        if (o.positional.size() != 2)
            throw UsageError{
                QStringLiteral("Uso: korva-db restore ARQUIVO PASTA|CONEXÃO [--force]")};
        // The archive comes first here and the database second, the reverse of backup.
        const suitedb::BackupSummary s = suitedb::restoreDatabase(
            o.positional[0], o.positional[1], o.flags.contains(QStringLiteral("--force")));
        // The remark about integrity is printed only when the summary is not marked as a server's.
        out() << QStringLiteral("Banco restaurado%1 da cópia de segurança %2.\n")
                     .arg(s.server ? QString() : QStringLiteral(" (integridade verificada)"),
                          summaryText(s));
        out().flush();
        return 0;
    });
}

int setRolePasswordCommand(const QStringList& args) {
    return guarded([&] {
        const QString dir = directory(parse(args, {}, {}), "set-role-password");
        // Opened before the prompt, so a wrong location fails before anyone types a password.
        auto conn = open(dir);
        suitedb::keepSecretsOutOfCoreDumps();
        suitedb::setRolePassword(*conn, readSecretLine());
        return 0;
    });
}

}  // namespace korvadb
