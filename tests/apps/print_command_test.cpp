// korva-print on a small demo database: the three output files of the grid
// test document, one page per selected bulletin, and the failures that end
// with one sentence and status 1.

#include "apps/korva-print/PrintCommand.h"
#include "tests/apps/korva_print_fixture.h"
#include "tests/support/PdfReader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Runs korva-print in-process on a demo database and checks what a run leaves behind: its status,
// its error sentence and the files it writes as grid dump, printer bytes, PDF or page model. The
// inherited run() puts --db before the arguments and empties out and err first, so err belongs to
// the latest run and has to be checked before the next one. Files go to the fixture's temporary
// folder, where read() fetches them as bytes and the PDF reader as page texts. Expected page
// counts are taken from the database by SQL, so they follow the demo data, and the sheet count of
// the text dump then serves as the measure for the printer bytes and the text PDF.
class PrintCommandTest : public KorvaPrintFixture {
protected:
    // A file that cannot be opened reads as empty, so a missing output shows up as a failed count
    // or comparison in the caller. Opened without text mode, so printer control bytes arrive
    // unchanged.
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The characters of a PDF text without the breaks between its blocks.
    static QString glyphs(QString text) { return text.remove('\n'); }
    // The condition is pasted into the SQL as it stands, after the fixed company 1. It does not
    // filter on TIPO_ABATE, so the count matches only runs whose --kind leaves no bulletin out.
    double count(const QString& where) {
        return suite.connection()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND " +
                    where)
            .toDouble();
    }
};

TEST_F(PrintCommandTest, RangeToTheThreeFileKinds) {
    // The two dates are written differently on purpose of coverage: --from as DD/MM/YYYY and --to
    // as YYYY-MM-DD, and both have to be understood for the page counts to match.
    const QStringList range = {"--company",  "1",          "--from",    "08/03/2024", "--to",
                               "2024-03-09", "--document", "grid-test", "--kind",     "A"};
    const double bulletins = count("DATA BETWEEN DATE '2024-03-08' AND DATE '2024-03-09'");
    // With a single bulletin the counts below could not tell a range from one page, so the test
    // stops here.
    ASSERT_GT(bulletins, 1);

    // The message is streamed after run() has returned, so a failure shows the error text of this
    // very run.
    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("g.txt")}), 0) << err.toStdString();
    // The dump is UTF-8. section() counts from 0, so the number check further down looks at the
    // dump's fourth line.
    const QString dump = QString::fromUtf8(read("g.txt"));
    EXPECT_EQ(dump.count("=== page "), bulletins);
    // Number order: the first page holds the year's lowest number.
    EXPECT_TRUE(dump.section('\n', 3, 3).endsWith("001/2024"))
        << dump.section('\n', 3, 3).toStdString();
    EXPECT_TRUE(dump.contains("Acentos: ÁÉÍÓÚ"));

    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("g.prn")}), 0) << err.toStdString();
    const QByteArray prn = read("g.prn");
    // The ESC/P opening: ESC @ resets the printer, ESC 2 sets the line spacing to 1/6 inch, and
    // ESC C with a byte of 72 sets the page length in lines. The literal is split because a hex
    // escape takes in every hex digit that follows: written in one piece, "\x1b2" and "\x1bC"
    // would each be read as a single, longer escape.
    EXPECT_TRUE(prn.startsWith(QByteArray("\x1b@\x1b"
                                          "2\x1b"
                                          "C") +
                               char(72)));
    // One form feed per page, the last page included; feeds only between pages would give one
    // less.
    EXPECT_EQ(prn.count('\x0c'), bulletins);
    // The printer bytes carry the accented letters as their plain base letters, while the dump and
    // the PDF keep the accents.
    EXPECT_TRUE(prn.contains("Acentos: AEIOU AEO AO C aeiou aeo ao c"));

    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("g.pdf")}), 0) << err.toStdString();
    const reporttest::PdfText pdf = reporttest::readPdf(dir.filePath("g.pdf"));
    EXPECT_EQ(pdf.pageCount, bulletins);
    // front() on an empty list is undefined, so the test has to stop here if no page was read.
    ASSERT_FALSE(pdf.pages.empty());
    // The text form draws each cell on its own: a page's text is its glyphs in order.
    EXPECT_TRUE(glyphs(pdf.pages.front()).contains("001/2024"))
        << glyphs(pdf.pages.front()).toStdString();
    // No blank after the colon here, unlike in the dump: the glyphs of the PDF text follow each
    // other without it.
    EXPECT_TRUE(glyphs(pdf.text).contains(QStringLiteral("Acentos:ÁÉÍÓÚ")));
}

TEST_F(PrintCommandTest, OneBulletinByNumberAndKind) {
    ASSERT_EQ(run({"--company", "1", "--bulletin", "001/2024", "--document", "grid-test", "--out",
                   dir.filePath("one.txt")}),
              0)
        << err.toStdString();
    // Exactly one page: naming a bulletin must not bring in the others of the same days.
    EXPECT_EQ(QString::fromUtf8(read("one.txt")).count("=== page "), 1);
}

// A bulletin named by its number is found whatever its kind; --kind still
// narrows it when given.
TEST_F(PrintCommandTest, ABulletinByNumberIsFoundWhateverItsKind) {
    // Picks the lowest-numbered bulletin of kind T from the data, so the test does not depend on a
    // fixed number.
    const auto rows = suite.connection().select(
        "SELECT NUMERO, ANO FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND "
        "TIPO_ABATE = 'T' ORDER BY NUMERO");
    ASSERT_FALSE(rows.empty()) << "the demo has third-party bulletins";
    // Builds the NNN/AAAA form the option takes: number 7 of 2024 becomes "007/2024". The casts to
    // int keep decimals out of the text.
    const QString name = QStringLiteral("%1/%2")
                             .arg(int(rows[0][0].toDouble()), 3, 10, QChar('0'))
                             .arg(int(rows[0][1].toDouble()));
    const QStringList args = {"--company",  "1",         "--bulletin", name,
                              "--document", "grid-test", "--out",      dir.filePath("t.txt")};
    // The same bulletin three times: without a kind, with its own kind, and with another one. The
    // last run gives the same sentence as a number that does not exist, and the check on err reads
    // that run's text.
    EXPECT_EQ(run(args), 0) << err.toStdString();
    EXPECT_EQ(run(args + QStringList{"--kind", "T"}), 0) << err.toStdString();
    EXPECT_EQ(run(args + QStringList{"--kind", "P"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("O boletim %1 não existe na empresa 1.").arg(name)))
        << err.toStdString();
}

TEST_F(PrintCommandTest, StatementInBothFormsToEveryFile) {
    const QStringList range = {"--company",  "1",      "--from", "08/03/2024", "--to",
                               "09/03/2024", "--kind", "A",      "--document", "statement"};
    const double bulletins = count("DATA BETWEEN DATE '2024-03-08' AND DATE '2024-03-09'");
    ASSERT_GT(bulletins, 1);

    // Text form: the 50-line landscape form, a sheet or more per bulletin.
    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("s.txt")}), 0) << err.toStdString();
    const QString dump = QString::fromUtf8(read("s.txt"));
    // A statement may need more than one sheet, so the number of bulletins is only a lower bound.
    // The sheets counted here are what the printer bytes and the text PDF must match exactly.
    const qsizetype sheets = dump.count("=== page ");
    EXPECT_GE(sheets, bulletins);
    // The fourth line is compared whole, so the blanks before the year fix its column as well.
    EXPECT_EQ(dump.section('\n', 3, 3), "        2024");
    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("s.prn")}), 0) << err.toStdString();
    const QByteArray prn = read("s.prn");
    // The same opening as for the grid test document, but with a page length of 50 lines.
    EXPECT_TRUE(prn.startsWith(QByteArray("\x1b@\x1b"
                                          "2\x1b"
                                          "C") +
                               char(50)));
    EXPECT_EQ(prn.count('\x0c'), sheets);
    ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("s.pdf")}), 0) << err.toStdString();
    const reporttest::PdfText textPdf = reporttest::readPdf(dir.filePath("s.pdf"));
    EXPECT_EQ(textPdf.pageCount, sheets);
    ASSERT_FALSE(textPdf.pages.empty());
    // In the PDF the leading blanks of the line leave no glyphs, so the page's text starts with
    // the year itself.
    EXPECT_TRUE(glyphs(textPdf.pages.front()).startsWith("2024"))
        << glyphs(textPdf.pages.front()).toStdString();

    // Graphical form: the page model and a PDF; the stored lines are filled.
    ASSERT_EQ(run(range + QStringList{"--form", "graphical", "--out", dir.filePath("g.txt")}), 0)
        << err.toStdString();
    const QString model = QString::fromUtf8(read("g.txt"));
    // The heading is counted once per bulletin, not per page, so a statement that runs on to
    // further pages does not raise the count.
    EXPECT_EQ(model.count("\"ANEXO AO BOLETIM DE ABATE\""), bulletins);
    EXPECT_TRUE(model.startsWith("page 1 3556x2159"));
    ASSERT_EQ(run(range + QStringList{"--form", "graphical", "--out", dir.filePath("g.pdf")}), 0)
        << err.toStdString();
    const reporttest::PdfText drawn = reporttest::readPdf(dir.filePath("g.pdf"));
    // The pattern takes "page " at the very start or after a line break, so the first page counts
    // and the same word inside a text does not.
    EXPECT_EQ(drawn.pageCount, model.count(QRegularExpression("(^|\\n)page ")));
    // The drawn PDF must show the heading as often as the page model does.
    EXPECT_EQ(drawn.text.count("ANEXO AO BOLETIM DE ABATE"), bulletins);
}

TEST_F(PrintCommandTest, BothFormsOfABulletinShowTheSameTotal) {
    // The first bulletin of the range whose day has purchases from other states.
    ASSERT_EQ(
        run({"--company", "1", "--from", "08/03/2024", "--to", "09/03/2024", "--kind", "A",
             "--document", "statement", "--form", "graphical", "--out", dir.filePath("all.txt")}),
        0)
        << err.toStdString();
    // Has to follow the run above, as it reads the statement lines stored by then. The join leaves
    // out bulletins without such lines, and the order puts the lowest number first.
    const auto lines = suite.connection().select(
        "SELECT B.NUMERO, B.ANO, SUM(R.CONTA_GRAFICA) FROM KORVA_PEC.BOLETIM_ABATE B, "
        "KORVA_PEC.REL_DEMONSTRATIVO_ICMS R WHERE R.ID_BOLETIM_ABATE = B.ID_BOLETIM_ABATE AND "
        "B.CODIGO_EMPRESA = 1 GROUP BY B.NUMERO, B.ANO ORDER BY B.NUMERO");
    ASSERT_FALSE(lines.empty());
    const QString bulletin = QString("%1/%2")
                                 .arg(int(lines.front()[0].toDouble()), 3, 10, QChar('0'))
                                 .arg(int(lines.front()[1].toDouble()));
    // Formats the sum as the printouts do, with a point for thousands and a comma for decimals:
    // 1234.5 becomes "1.234,50".
    const QString total =
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(lines.front()[2].toDouble(), 'f', 2);
    // Both forms write to the same file name, so each output has to be read before the next run
    // replaces it.
    for (const char* form : {"text", "graphical"}) {
        ASSERT_EQ(run({"--company", "1", "--bulletin", bulletin, "--document", "statement",
                       "--form", form, "--out", dir.filePath("one.txt")}),
                  0)
            << err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(read("one.txt")).contains(total))
            << form << " " << total.toStdString();
    }
}

TEST_F(PrintCommandTest, AStatementOfACompanyTheUserMayNotSeeIsRefused) {
    // The runs below give no --user, and taking away clerk's row for company 2 is what makes them
    // fail.
    suite.connection().execute(
        "DELETE FROM USUARIO_EMPRESA WHERE NOME = 'clerk' AND CODIGO_EMPRESA = 2");
    for (const char* form : {"text", "graphical"}) {
        EXPECT_EQ(run({"--company", "2", "--from", "08/03/2024", "--to", "09/03/2024", "--document",
                       "statement", "--form", form, "--out", dir.filePath("no.txt")}),
                  1);
        // Compared whole, so a second sentence or a stray line would fail as well.
        EXPECT_EQ(err, "korva-print: O usuário não tem permissão na empresa 2.\n");
        // The refusal must come before any output: not even an empty file may appear.
        EXPECT_FALSE(QFile::exists(dir.filePath("no.txt")));
    }
}

TEST_F(PrintCommandTest, FailuresAreOneSentenceWithTheirStatus) {
    const QString txt = dir.filePath("x.txt");
    // One command line per case, with a part of the sentence it must end in. Status 1 is for a
    // command line that is understood but fails when carried out, such as bulletin 099/2024 or a
    // range without bulletins; status 2 is for one that is refused, such as 31 February or .prn
    // with the graphical form. The two --bogus cases show that an unknown option is named as such
    // whether or not a value follows it.
    struct Case {
        QStringList args;
        const char* sentence;
        int status = 1;  // 2: a command line the tool cannot take
    } cases[] = {
        {{"--company", "1", "--bulletin", "099/2024", "--document", "grid-test", "--out", txt},
         "O boletim 099/2024 não existe na empresa 1."},
        {{"--company", "1", "--from", "31/02/2024", "--to", "01/03/2024", "--document", "grid-test",
          "--out", txt},
         "Data inválida em --from: \"31/02/2024\" (use DD/MM/AAAA).",
         2},
        {{"--company", "1", "--from", "01/01/2020", "--to", "02/01/2020", "--document", "grid-test",
          "--out", txt},
         "Nenhum boletim da empresa 1 de 01/01/2020 a 02/01/2020."},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "bulletin", "--form",
          "graphical", "--out", dir.filePath("x.prn")},
         "O formulário gráfico não gera bytes de impressora (.prn); use .pdf, .txt ou --printer.",
         2},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "statement", "--form",
          "graphical", "--out", dir.filePath("x.prn")},
         "O formulário gráfico não gera bytes de impressora (.prn); use .pdf, .txt ou --printer.",
         2},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "grid-test", "--form",
          "graphical", "--out", txt},
         "O documento grid-test só existe no formulário de texto.",
         2},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "grid-test", "--out",
          dir.filePath("missing/x.txt")},
         "Não foi possível gravar o arquivo"},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "grid-test", "--out",
          dir.filePath("x.doc")},
         "use a extensão .txt, .prn, .pdf ou .xlsx.",
         2},
        {{"--company", "1", "--bulletin", "001/2024", "--from", "01/01/2024", "--to", "02/01/2024",
          "--document", "grid-test", "--out", txt},
         "Informe --bulletin NNN/AAAA ou --from e --to, um dos dois.",
         2},
        {{"--company", "1", "--bulletin", "1-2024", "--document", "grid-test", "--out", txt},
         "Boletim inválido: \"1-2024\" (use NNN/AAAA).",
         2},
        {{"--company", "1", "--bulletin", "001/2024", "--document", "grid-test", "--user",
          "ninguem", "--out", txt},
         ""},  // the database's own words about the user
        {{"--company", "1", "--bogus", "x"}, "Opção desconhecida: --bogus.", 2},
        {{"--company", "1", "--bogus"}, "Opção desconhecida: --bogus.", 2},
        {{"--company"}, "Falta o valor de --company.", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.sentence;
        EXPECT_TRUE(err.startsWith("korva-print: ")) << err.toStdString();
        // One line break means one sentence: a failure must not be reported twice on its way out.
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.sentence))) << err.toStdString();
        // Checked after each case, so no failing run may have created x.txt.
        EXPECT_FALSE(QFile::exists(txt)) << c.sentence;
    }
    // Nothing at all, and the usage asked for.
    QString said, help;
    // Here e collects the error text in said, and o the normal output in help.
    QTextStream e(&said), o(&help);
    // Calls the command directly, because the fixture's run() would add --db and the argument list
    // would no longer be empty.
    EXPECT_EQ(korvaprint::run({}, o, e), 2);
    EXPECT_EQ(said, "korva-print: faltam as opções (korva-print --help mostra o uso).\n");
    // Help that was asked for is a success: it goes to the normal output with status 0, not to the
    // errors.
    EXPECT_EQ(korvaprint::run({"--help"}, o, e), 0);
    EXPECT_TRUE(help.startsWith("Uso: korva-print")) << help.toStdString();
}

// A disk that takes no more (here a file size limit, whose signal is
// ignored, as a full disk gives a write error): every output kind fails
// with one sentence and status 1, the old file stays as it was and
// nothing else is left in its folder.
TEST_F(PrintCommandTest, AnOutputThatCannotBeWrittenWholeLeavesTheOldFile) {
    // The forms and file kinds to try; each output must be larger than the limit set below, or the
    // run would succeed.
    const struct {
        const char* form;
        const char* file;
    } cases[] = {{"graphical", "b.pdf"}, {"graphical", "b.txt"}, {"text", "b.pdf"},
                 {"text", "b.txt"},      {"text", "b.prn"},      {"text", "b.xlsx"}};
    // The report and statement lines are made by a first export, before
    // the limit: the database's own writes are not what this is about.
    ASSERT_EQ(
        run({"--company", "1", "--bulletin", "001/2024", "--out", dir.filePath("first.xlsx")}), 0)
        << err.toStdString();
    // The folder listing at the end of each case expects a single file, so this one has to go
    // first.
    QFile::remove(dir.filePath("first.xlsx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Known content, written before the limit is set, to tell the old file from a partly
        // written new one.
        old.write("old");
        old.close();
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The default action of SIGXFSZ ends the process. Once it is ignored, a write beyond the
        // limit fails with an error the command can report.
        const auto previous = ::signal(SIGXFSZ, SIG_IGN);
        // Starts from the saved values so that only the soft limit changes. An unprivileged
        // process may raise that again up to the hard limit, but could not undo a lowered hard
        // limit.
        rlimit small = saved;
        small.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The status is kept and checked later: the limit and the signal setting hold for the
        // whole process, so both are put back before any assertion on the result, which might
        // itself write output.
        const int status = run({"--company", "1", "--bulletin", "001/2024", "--document",
                                "bulletin", "--form", c.form, "--out", path});
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
        EXPECT_EQ(status, 1);
        // The sentence names the path asked for, not that of some intermediate file.
        EXPECT_EQ(err, QStringLiteral("korva-print: Não foi possível gravar o arquivo %1: o "
                                      "arquivo passou do tamanho permitido.\n")
                           .arg(path))
            << err.toStdString();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.file)});
        // Clears the folder for the next case, whose listing must hold only its own file.
        QFile::remove(path);
    }
}

}  // namespace

// The bulletin in both forms for a range of days, into one file each: text
// mode's sheets and movement pages as grid dump, printer bytes and PDF; the
// graphical form's pages as PDF and page model. Company 1 prints the full
// bulletin (two pages), company 2 the ordinance form (one page).
TEST_F(PrintCommandTest, BulletinInBothFormsForARange) {
    for (const char* company : {"1", "2"}) {
        const QStringList range = {"--company",  company,      "--from",   "08/03/2024", "--to",
                                   "09/03/2024", "--document", "bulletin", "--kind",     "A"};
        // Asks the database directly, as count() is tied to company 1.
        const double bulletins =
            suite.connection()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                                       "CODIGO_EMPRESA = %1 AND DATA BETWEEN DATE '2024-03-08' "
                                       "AND DATE '2024-03-09'")
                            .arg(company))
                .toDouble();
        ASSERT_GT(bulletins, 1) << company;

        ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("b.txt")}), 0) << err.toStdString();
        const QString dump = QString::fromUtf8(read("b.txt"));
        // At least a sheet and a movement page each; every sheet with its number.
        const int pages = int(dump.count("=== page "));
        EXPECT_GE(pages, 2 * bulletins);
        // The month is counted once per bulletin, although each has at least two pages, so this
        // checks the bulletins and not the pages.
        EXPECT_EQ(dump.count("MARçO"), bulletins);

        ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("b.prn")}), 0) << err.toStdString();
        // The page count of the dump is carried over: the printer bytes and the text PDF must have
        // the same pages.
        EXPECT_EQ(read("b.prn").count('\x0c'), pages);

        ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("b.pdf")}), 0) << err.toStdString();
        EXPECT_EQ(reporttest::readPdf(dir.filePath("b.pdf")).pageCount, pages);

        // Wrapped for the comparison because == on two plain char pointers would compare
        // addresses, not text.
        const int drawnPerBulletin = QLatin1String(company) == QLatin1String("2") ? 1 : 2;
        const QStringList graphical = range + QStringList{"--form", "graphical"};
        ASSERT_EQ(run(graphical + QStringList{"--out", dir.filePath("g.pdf")}), 0)
            << err.toStdString();
        const reporttest::PdfText pdf = reporttest::readPdf(dir.filePath("g.pdf"));
        EXPECT_EQ(pdf.pageCount, drawnPerBulletin * bulletins);
        EXPECT_TRUE(pdf.text.contains("BOLETIM DE ABATE"));
        ASSERT_EQ(run(graphical + QStringList{"--out", dir.filePath("g.txt")}), 0)
            << err.toStdString();
        // With the multiline option ^ matches at the start of each line, so the page headers are
        // counted throughout the model. The number is exact here, where the text form only has a
        // lower bound.
        EXPECT_EQ(
            QString::fromUtf8(read("g.txt"))
                .count(QRegularExpression("^page \\d+ ", QRegularExpression::MultilineOption)),
            drawnPerBulletin * bulletins);
    }
}

// A range in the graphical form is one PDF and one page model holding every
// bulletin's pages in the range's order: each PDF page is the page model's
// page of the same number (its first text), and the first page of each
// bulletin carries that bulletin's number. Company 1 prints the full form
// (two pages a bulletin), company 2 the ordinance form (one page).
TEST_F(PrintCommandTest, AGraphicalRangeHoldsEveryBulletinsPagesInOrder) {
    // The pages a bulletin takes in each company's form; the page arithmetic below relies on this
    // being the same for all bulletins of the range.
    const struct {
        const char* company;
        int pagesPerBulletin;
    } cases[] = {{"1", 2}, {"2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        // The bulletin numbers in the order their pages are expected: by year, then number, then
        // id. They are padded as printed, so 1 of 2024 is "001/2024".
        QStringList numbers;
        for (const QVariantList& row : suite.connection().select(
                 QStringLiteral("SELECT NUMERO, ANO FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                                "CODIGO_EMPRESA = %1 AND DATA BETWEEN DATE '2024-03-08' AND "
                                "DATE '2024-03-09' ORDER BY ANO, NUMERO, ID_BOLETIM_ABATE")
                     .arg(QLatin1String(c.company))))
            numbers << QStringLiteral("%1/%2")
                           .arg(row[0].toInt(), 3, 10, QChar('0'))
                           .arg(row[1].toInt());
        // At least three bulletins, so that a wrong order has a chance to show.
        ASSERT_GT(numbers.size(), 2);
        const QStringList range = {"--company", c.company,    "--from",     "08/03/2024",
                                   "--to",      "09/03/2024", "--document", "bulletin",
                                   "--kind",    "A",          "--form",     "graphical"};
        // The two runs differ only in the output file, which is what allows comparing model and
        // PDF page by page.
        ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("r.txt")}), 0) << err.toStdString();
        ASSERT_EQ(run(range + QStringList{"--out", dir.filePath("r.pdf")}), 0) << err.toStdString();

        // The page model, page by page: its texts in order.
        std::vector<QStringList> model;
        // Both patterns are matched against one line at a time, so ^ and $ need no multiline
        // option.
        static const QRegularExpression pageLine(QStringLiteral("^page (\\d+) "));
        static const QRegularExpression textLine(QStringLiteral("^text .* \"(.*)\"$"));
        for (const QString& line : QString::fromUtf8(read("r.txt")).split('\n')) {
            const QRegularExpressionMatch page = pageLine.match(line);
            if (page.hasMatch()) {
                // The model numbers its pages through the whole range, not anew for each bulletin:
                // before the first page the list is empty, so 1 is expected, then 2, and so on.
                EXPECT_EQ(page.captured(1).toInt(), int(model.size()) + 1);
                model.emplace_back();
                continue;
            }
            const QRegularExpressionMatch text = textLine.match(line);
            // Blank texts are dropped because they leave no line in the PDF to compare with. The
            // check for an empty model keeps back() from being called before the first page line.
            if (text.hasMatch() && !model.empty() && !text.captured(1).trimmed().isEmpty())
                model.back() << text.captured(1);
        }
        const reporttest::PdfText pdf = reporttest::readPdf(dir.filePath("r.pdf"));
        // For example, three bulletins of company 1 at two pages each make six pages.
        const size_t pages = size_t(numbers.size() * c.pagesPerBulletin);
        // Both sizes must hold before the loop, which uses one index for the model and the PDF.
        ASSERT_EQ(model.size(), pages);
        ASSERT_EQ(pdf.pages.size(), pages);
        for (size_t i = 0; i < pages; ++i) {
            // Counted from 1, to match the page numbers in the model.
            SCOPED_TRACE(i + 1);
            ASSERT_FALSE(model[i].isEmpty());
            // Empty lines are skipped so that first() is the first visible text of the page, as in
            // the model.
            const QStringList pdfLines = pdf.pages[i].split('\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(pdfLines.isEmpty());
            EXPECT_EQ(pdfLines.first(), model[i].first());
            // At two pages per bulletin, the pages with index 0, 2 and 4 open bulletins 0, 1 and
            // 2; at one page, each page opens its own.
            if (i % c.pagesPerBulletin == 0) {
                const QString number = numbers[qsizetype(i) / c.pagesPerBulletin];
                // contains() on a string list compares whole entries, so the number has to stand
                // as a text of its own, not inside a longer one.
                EXPECT_TRUE(model[i].contains(number)) << number.toStdString();
                EXPECT_TRUE(pdfLines.contains(number)) << number.toStdString();
            }
        }
    }
}
