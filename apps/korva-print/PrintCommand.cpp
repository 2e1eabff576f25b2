/*
 * Reads the command line, picks the bulletins from the database and sends the document made of
 * them to a file or a printer queue. run ties the steps together: parseOptions fills Options,
 * checkDocument matches document and form, Session opens the database, selectBulletins lists the
 * bulletins, and the document's own write function produces the pages. Text pages collect in a
 * TextPrinter and leave through deliver when it closes; drawn pages pass through a PageSink,
 * bulletin by bulletin; a spreadsheet goes to writeLinesWorkbook instead. Failures travel as
 * exceptions, which run turns into a sentence and an exit status.
 */
#include "apps/korva-print/PrintCommand.h"

#include "host/ModuleQuery.h"

#include "apps/korva-print/LinesWorkbook.h"

#include "platform/db/Database.h"
#include "platform/files/FileTarget.h"
#include "platform/db/Query.h"
#include "platform/db/postgres/Postgres.h"
#include "platform/db/Location.h"
#include "platform/report/Render.h"
#include "platform/spreadsheet/Sheet.h"
#include "platform/textprint/CupsQueue.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PagePainter.h"
#include "suitedb/SuiteDb.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <QHash>

namespace korvaprint {

using textprint::Error;

namespace {

// A command line this program cannot take: said in one sentence, status 2,
// as against a run that failed (status 1).
struct UsageError : Error {
    using Error::Error;
};

// Tries the day-first form, then the ISO one, so 05/03/2024 and 2024-03-05 are both 5 March. A day
// that does not exist, such as 31/02/2024, fails both and is a usage error naming the option.
QDate parseDate(const QString& option, const QString& text) {
    for (const char* format : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid()) return d;
    }
    throw UsageError(
        QStringLiteral("Data inválida em %1: \"%2\" (use DD/MM/AAAA).").arg(option, text));
}

}  // namespace

// Written by hand apart from the table of options in parseOptions, so a new option has to be added
// in both places.
QString usage() {
    return QStringLiteral(
        "Uso: korva-print --db BANCO --company N [--user U]\n"
        "                 (--bulletin NNN/AAAA | --from DATA --to DATA)\n"
        "                 --document bulletin|statement|grid-test [--form text|graphical]\n"
        "                 [--kind P|T|A] [--grouped 0|1] (--out ARQUIVO | --printer FILA)\n"
        "BANCO é a pasta de um banco embutido ou um banco num servidor PostgreSQL\n"
        "(URI postgresql:// ou palavras-chave da libpq; a senha vem do PGPASSFILE).\n"
        "Um boletim dado pelo número é achado qualquer que seja o tipo de abate; --kind\n"
        "(padrão P) escolhe o tipo dos boletins de um período.\n"
        "ARQUIVO .txt recebe a grade em texto, .prn os bytes da impressora, .pdf um PDF;\n"
        "no formulário gráfico, .txt recebe o modelo das páginas e .pdf o PDF;\n"
        ".xlsx recebe as linhas do boletim e do demonstrativo (dispensa --document).\n"
        "Saída: 0 feito, 1 falhou (o motivo numa frase), 2 linha de comando inválida.\n");
}

// Takes the arguments as pairs of name and value, then checks how they combine. An option given
// twice keeps its last value. The checks stop at the first failure, so the user sees one sentence
// at a time.
Options parseOptions(const QStringList& args) {
    Options o;
    bool haveCompany = false;
    // Needed because `kind` already holds "P" by default: without the flag, a --kind P typed by
    // the user could not be told from no --kind at all.
    bool haveKind = false;
    // Every option takes a value; each one's reading of it.
    const auto oneOf = [](const QString& value, std::initializer_list<const char*> choices) {
        return std::any_of(choices.begin(), choices.end(),
                           [&](const char* c) { return value == QLatin1String(c); });
    };
    // The readers capture `o` and the two flags by reference, so the table is only good inside
    // this call.
    const QHash<QString, std::function<void(const QString&)>> takers = {
        {QStringLiteral("--db"), [&](const QString& v) { o.databaseDir = v; }},
        {QStringLiteral("--company"),
         [&](const QString& v) {
             bool ok = false;
             o.company = v.toDouble(&ok);
             if (!ok || o.company <= 0)
                 throw UsageError(QStringLiteral("Empresa inválida: \"%1\".").arg(v));
             haveCompany = true;
         }},
        {QStringLiteral("--user"), [&](const QString& v) { o.user = v; }},
        {QStringLiteral("--bulletin"),
         [&](const QString& v) {
             // One to three digits, a slash and a four-digit year: 7/2024 and 007/2024 both give
             // number 7, while 1234/2024 is refused.
             const QRegularExpressionMatch m =
                 QRegularExpression(QStringLiteral("^(\\d{1,3})/(\\d{4})$")).match(v);
             if (!m.hasMatch())
                 throw UsageError(
                     QStringLiteral("Boletim inválido: \"%1\" (use NNN/AAAA).").arg(v));
             o.bulletinNumber = m.captured(1).toInt();
             o.bulletinYear = m.captured(2).toInt();
         }},
        {QStringLiteral("--from"),
         [&](const QString& v) { o.from = parseDate(QStringLiteral("--from"), v); }},
        {QStringLiteral("--to"),
         [&](const QString& v) { o.to = parseDate(QStringLiteral("--to"), v); }},
        {QStringLiteral("--document"), [&](const QString& v) { o.document = v; }},
        {QStringLiteral("--form"),
         [&](const QString& v) {
             if (!oneOf(v, {"text", "graphical"}))
                 throw UsageError(
                     QStringLiteral("Formulário inválido: \"%1\" (use text ou graphical).").arg(v));
             o.form = v;
         }},
        {QStringLiteral("--kind"),
         [&](const QString& v) {
             if (!oneOf(v, {"P", "T", "A"}))
                 throw UsageError(
                     QStringLiteral("Tipo de abate inválido: \"%1\" (use P, T ou A).").arg(v));
             o.kind = v;
             haveKind = true;
         }},
        {QStringLiteral("--grouped"),
         [&](const QString& v) {
             if (!oneOf(v, {"0", "1"}))
                 throw UsageError(
                     QStringLiteral("Valor inválido em --grouped: \"%1\" (use 0 ou 1).").arg(v));
             o.grouped = v.toInt();
         }},
        {QStringLiteral("--out"), [&](const QString& v) { o.outFile = v; }},
        {QStringLiteral("--printer"), [&](const QString& v) { o.printerQueue = v; }},
    };
    // `i` stands on an option name at the start of each turn; calling the reader moves it onto the
    // value, and the loop then steps to the next name.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& name = args[i];
        if (!name.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("Argumento inesperado: \"%1\".").arg(name));
        const auto take = takers.constFind(name);
        if (take == takers.constEnd())
            throw UsageError(QStringLiteral("Opção desconhecida: %1.").arg(name));
        if (i + 1 >= args.size())
            throw UsageError(QStringLiteral("Falta o valor de %1.").arg(name));
        (*take)(args[++i]);
    }
    // Checked only after the loop, because the options may come in any order.
    if (o.databaseDir.isEmpty()) throw UsageError(QStringLiteral("Falta o banco (--db)."));
    if (!haveCompany) throw UsageError(QStringLiteral("Falta a empresa (--company)."));
    // The year doubles as the mark that --bulletin was given, since it is 0 by default;
    // selectBulletins relies on the same test. One date alone already counts as a range, so that
    // the missing one gets its own message below.
    const bool byNumber = o.bulletinYear != 0;
    const bool byRange = o.from.isValid() || o.to.isValid();
    // Equal means both ways of choosing were given, or neither.
    if (byNumber == byRange)
        throw UsageError(
            QStringLiteral("Informe --bulletin NNN/AAAA ou --from e --to, um dos dois."));
    // Numbers run on across kinds: a bulletin named by its number is one.
    if (byNumber && !haveKind) o.kind = QStringLiteral("A");
    if (byRange && !(o.from.isValid() && o.to.isValid()))
        throw UsageError(QStringLiteral("Informe as duas datas do período (--from e --to)."));
    // The same day at both ends is allowed and selects that one day.
    if (byRange && o.from > o.to)
        throw UsageError(QStringLiteral("A data inicial é posterior à final."));
    if (o.document.isEmpty() && !isSpreadsheetOut(o))
        throw UsageError(QStringLiteral("Falta o documento (--document)."));
    // Again true for both and for neither. From here on exactly one of the two is filled, so
    // deliver and deliverDrawn need only test the queue.
    if (o.outFile.isEmpty() == o.printerQueue.isEmpty())
        throw UsageError(QStringLiteral("Informe --out ARQUIVO ou --printer FILA, um dos dois."));
    // deliver and deliverDrawn treat an extension they do not name as PDF, so this list is what
    // keeps other extensions from reaching them. An extension added here needs a branch there too.
    if (!o.outFile.isEmpty()) {
        const QString suffix = QFileInfo(o.outFile).suffix().toLower();
        if (suffix != QLatin1String("txt") && suffix != QLatin1String("prn") &&
            suffix != QLatin1String("pdf") && suffix != QLatin1String("xlsx"))
            throw UsageError(
                QStringLiteral("Arquivo de saída \"%1\": use a extensão .txt, .prn, .pdf ou .xlsx.")
                    .arg(o.outFile));
    }
    return o;
}

namespace {

bool isGraphical(const Options& o) {
    return o.form == QLatin1String("graphical");
}

// Returns a pointer into the list, null when the name is not there, so the list must outlive its
// use; a temporary list would leave the pointer dangling.
template <typename Document>
const Document* findDocument(const QList<Document>& documents, const QString& name) {
    for (const Document& d : documents)
        if (d.name == name) return &d;
    return nullptr;
}

// The document asked for in the form asked for; UsageError with the reason
// when this build does not print it so.
void checkDocument(const Options& o) {
    // Both forms are looked up, whichever was asked for, so that the message can tell a document
    // that exists in the other form from an unknown one.
    const bool text = findDocument(textDocuments(), o.document);
    const bool graphical = findDocument(graphicalDocuments(), o.document);
    if (isGraphical(o) ? graphical : text) {
        if (isGraphical(o) && !o.outFile.isEmpty() &&
            QFileInfo(o.outFile).suffix().toLower() == QLatin1String("prn"))
            throw UsageError(
                QStringLiteral("O formulário gráfico não gera bytes de impressora (.prn); "
                               "use .pdf, .txt ou --printer."));
        return;
    }
    // The form asked for has already failed here, so at most one of the two is true and it names
    // the form that does exist.
    if (text || graphical)
        throw UsageError(
            QStringLiteral("O documento %1 só existe no formulário %2.")
                .arg(o.document, text ? QStringLiteral("de texto") : QStringLiteral("gráfico")));
    throw UsageError(QStringLiteral("Documento desconhecido: \"%1\" (use bulletin, statement ou "
                                    "grid-test).")
                         .arg(o.document));
}

QList<BulletinRef> selectBulletins(const Options& o) {
    db::Query q;
    host::onModuleDatabase(q);
    // A null kind counts as 'P' on both sides of the comparison. When the parameter is '0', DECODE
    // gives back the row's own kind, so the condition holds for each row; with 'T' only the 'T'
    // rows pass. The join leaves out a bulletin whose species group is not found.
    QStringList sql = {
        "SELECT B.ID_BOLETIM_ABATE, B.NUMERO, B.ANO, B.DATA, NVL(B.TIPO_ABATE, 'P') TIPO_ABATE,",
        "       G.DESCRICAO",
        "  FROM KORVA_PEC.BOLETIM_ABATE B, KORVA_PEC.GRUPO_ESPECIE G",
        " WHERE B.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE",
        "   AND B.CODIGO_EMPRESA = :EMPRESA",
        "   AND NVL(B.TIPO_ABATE, 'P') = DECODE(:TIPO_ABATE, '0', NVL(B.TIPO_ABATE, 'P'), "
        ":TIPO_ABATE)",
    };
    // The parameters bound below follow this same test on the year; the two must change together.
    sql << (o.bulletinYear ? QStringLiteral("   AND B.NUMERO = :NUMERO AND B.ANO = :ANO")
                           : QStringLiteral("   AND B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"));
    // The id settles the order of bulletins that share a number and year, so repeated runs print
    // them alike.
    sql << QStringLiteral(" ORDER BY B.ANO, B.NUMERO, B.ID_BOLETIM_ABATE");
    q.SetSQL(sql);
    q.ParamByName("EMPRESA").SetAsFloat(o.company);
    q.ParamByName("TIPO_ABATE")
        .SetAsString(o.kind == QLatin1String("A") ? QStringLiteral("0") : o.kind);
    if (o.bulletinYear) {
        q.ParamByName("NUMERO").SetAsFloat(o.bulletinNumber);
        q.ParamByName("ANO").SetAsFloat(o.bulletinYear);
    } else {
        q.ParamByName("DATA_INICIAL").SetAsDate(o.from);
        q.ParamByName("DATA_FINAL").SetAsDate(o.to);
    }
    q.Open();
    QList<BulletinRef> out;
    // The rows are copied into plain values, so the documents can run their own queries without
    // keeping this one open.
    for (; !q.Eof(); q.Next())
        out.append(BulletinRef{
            q.FieldByName("ID_BOLETIM_ABATE").AsFloat(), int(q.FieldByName("NUMERO").AsFloat()),
            int(q.FieldByName("ANO").AsFloat()), q.FieldByName("DATA").AsDateTime().date(),
            q.FieldByName("DESCRICAO").AsString(), q.FieldByName("TIPO_ABATE").AsString()});
    // Finding nothing is a failed run, status 1, and not a usage error: the command line was well
    // formed.
    if (out.isEmpty()) {
        // Fifteen digits keep a large company code out of exponent notation: 1234567 would
        // otherwise show as 1.23457e+06.
        const QString company = QString::number(o.company, 'g', 15);
        if (o.bulletinYear)
            throw Error(QStringLiteral("O boletim %1/%2 não existe na empresa %3.")
                            .arg(o.bulletinNumber, 3, 10, QChar('0'))
                            .arg(o.bulletinYear)
                            .arg(company));
        throw Error(QStringLiteral("Nenhum boletim da empresa %1 de %2 a %3.")
                        .arg(company, o.from.toString(QStringLiteral("dd/MM/yyyy")),
                             o.to.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return out;
}

// The callback turns a write failure into Error, which run reports as a sentence with status 1.
void writeFile(const QString& path, const QByteArray& bytes) {
    files::writeWhole(path, bytes, [](const QString& sentence) { throw Error(sentence); });
}

// The page-model dump of drawn pages, numbered on through the parts, each
// page written out to the file as it comes; the file replaces the target
// only once all of it is on the disk.
class DumpSink : public report::PageSink {
public:
    explicit DumpSink(const QString& path)
        : target_(path, [](const QString& sentence) { throw Error(sentence); }), file_(target_) {}
    // The count carries over from one part to the next: parts of two and three pages are numbered
    // 1 to 5.
    void add(const report::Document& part) override {
        for (const report::Page& page : part.pages)
            file_.write(report::dumpPage(page, ++pages_).toUtf8());
    }
    // An exception while the pages are drawn skips this call, and the target then keeps its
    // earlier content.
    void finish() override { file_.commit(); }

private:
    // Must stay declared before file_, which is built on it.
    files::FileTarget target_;
    files::TargetDevice file_;
    int pages_ = 0;
};

// The drawn pages of the graphical form, one bulletin at a time: the
// page-model dump, a PDF, or a printer queue (one job).
void deliverDrawn(const Options& o, const GraphicalDocument& document,
                  const QList<BulletinRef>& bulletins) {
    if (!o.printerQueue.isEmpty()) {
        // One printer and one sink serve all the bulletins, which makes them a single job. The
        // queue is chosen before the sink takes the printer.
        QPrinter printer(QPrinter::HighResolution);
        textprint::selectQueue(printer, o.printerQueue);
        report::PrinterSink sink(printer);
        document.write(sink, bulletins, o);
        sink.finish();
        return;
    }
    std::unique_ptr<report::PageSink> sink;
    if (QFileInfo(o.outFile).suffix().toLower() == QLatin1String("txt"))
        sink = std::make_unique<DumpSink>(o.outFile);
    else
        sink = std::make_unique<report::PdfSink>(o.outFile);
    // The document adds the pages and finish closes the output, so it has to come after the last
    // bulletin.
    document.write(*sink, bulletins, o);
    sink->finish();
}

// Receives the whole text document once the printer closes. The last branch is PDF: parseOptions
// has limited the extensions, and run sends .xlsx elsewhere.
void deliver(const Options& o, const textprint::Document& d) {
    if (!o.printerQueue.isEmpty()) {
        textprint::printToQueue(d, o.printerQueue);
        return;
    }
    const QString suffix = QFileInfo(o.outFile).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        writeFile(o.outFile, textprint::gridDump(d).toUtf8());
    else if (suffix == QLatin1String("prn"))
        writeFile(o.outFile, textprint::escpBytes(d));
    else
        textprint::writePdf(d, o.outFile);
}

// The session the command works in: the suite's connection for the user,
// the company made current, the module's "Data_Base" attached to it.
class Session {
public:
    // The steps build on each other: the location must hold a database before it is opened, the
    // schema is checked before the login, and the company is set on the logged-in connection.
    explicit Session(const Options& o) {
        suitedb::registerCatalog();
        if (!db::isDatabase(o.databaseDir))
            // A server location may hold its password: it is never shown.
            throw Error(db::isServerLocation(o.databaseDir)
                            ? QStringLiteral("O servidor em %1 não tem um banco da suíte.")
                                  .arg(db::postgres::withoutPassword(o.databaseDir))
                            : QStringLiteral("A pasta %1 não contém um banco.").arg(o.databaseDir));
        connection_ = db::openConnection(o.databaseDir);
        suitedb::requireCurrentSchema(*connection_, o.databaseDir);
        suitedb::login(*connection_, o.user);
        connection_->execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;"),
                             {{"EMPRESA", o.company}});
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        // Comes last, so a constructor that throws earlier leaves nothing attached, which matters
        // because the destructor does not run then. The pointer is bare; connection_ remains the
        // owner.
        database_.Attach(connection_.get());
    }
    ~Session() { database_.Detach(); }

private:
    // Declared before database_, and so destroyed after it.
    std::unique_ptr<db::Connection> connection_;
    db::Database database_;
};

}  // namespace

int run(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Looked for before parsing, so --help works anywhere on the line, even beside options that
    // would be refused.
    if (args.contains(QLatin1String("--help"))) {
        out << usage();
        return 0;
    }
    if (args.isEmpty()) {
        err << "korva-print: faltam as opções (korva-print --help mostra o uso).\n";
        return 2;
    }
    try {
        const Options o = parseOptions(args);
        // Comes before checkDocument because a spreadsheet needs no document; a --document or
        // --form given with it has no effect.
        if (isSpreadsheetOut(o)) {
            Session session(o);
            writeLinesWorkbook(o, selectBulletins(o));
            return 0;
        }
        // Checked before the session opens, so a wrong document name ends with status 2 without
        // touching the database. It also guarantees that the findDocument calls below do not
        // return null.
        checkDocument(o);
        Session session(o);
        const QList<BulletinRef> bulletins = selectBulletins(o);
        if (isGraphical(o)) {
            deliverDrawn(o, *findDocument(graphicalDocuments(), o.document), bulletins);
            return 0;
        }
        textprint::TextPrinter printer;
        printer.MostrarProgresso = false;
        printer.TitulodoRelatorio = o.document;
        printer.Abrir();
        findDocument(textDocuments(), o.document)->write(printer, bulletins, o);
        // Set before Fechar, which closes the document and hands it over to deliver. If writing
        // the pages throws, neither line is reached and nothing is delivered.
        printer.OnFechar = [&](const textprint::Document& d) { deliver(o, d); };
        printer.Fechar();
        return 0;
    } catch (const UsageError& e) {
        // UsageError derives from Error, so its handler has to stand first; after the general one
        // it would end with status 1.
        err << "korva-print: " << e.text() << '\n';
        return 2;
    } catch (const Error& e) {
        err << "korva-print: " << e.text() << '\n';
    } catch (const db::Error& e) {
        err << "korva-print: " << e.text() << '\n';
    } catch (const spreadsheet::Error& e) {
        err << "korva-print: " << e.text() << '\n';
    } catch (const std::runtime_error& e) {  // a PDF that cannot be written
        err << "korva-print: " << QString::fromUtf8(e.what()) << '\n';
    }
    // Reached from the handlers that only print their sentence; success and usage errors have
    // returned already.
    return 1;
}

}  // namespace korvaprint
