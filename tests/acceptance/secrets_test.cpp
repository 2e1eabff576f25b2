// The role's password and the connection's password, set to marker texts,
// never appear in what the module and the tools say or write: messages,
// window texts, log lines, the clipboard, standard output and error, and
// every file they leave behind (the database's own files included).

#include "apps/korva-host/ModuleLoader.h"
#include "apps/korva-host/SessionSetup.h"
#include "platform/db/sqlite/Embedded.h"
#include "platform/ui/MessageDlg.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kRoleMarker = QStringLiteral("PapelMarcador7Qz");
const QString kWrongRoleMarker = QStringLiteral("ErradaMarcador9Kp");
const QString kConnectionMarker = QStringLiteral("ConexaoMarcador4Xw");
const QStringList kMarkers{kRoleMarker, kWrongRoleMarker, kConnectionMarker};

// The markers a text or a file holds, in UTF-8 or UTF-16 (Qt's own encoding).
QStringList markersIn(const QByteArray& bytes) {
    QStringList found;
    for (const QString& m : kMarkers) {
        const QByteArray utf16(reinterpret_cast<const char*>(m.utf16()), m.size() * 2);
        if (bytes.contains(m.toUtf8()) || bytes.contains(utf16)) found << m;
    }
    return found;
}
QStringList markersIn(const QString& text) {
    return markersIn(text.toUtf8());
}

// Every file below dir that holds a marker.
QStringList filesWithMarkers(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && !markersIn(f.readAll()).isEmpty()) files << f.fileName();
    }
    return files;
}

struct ToolRun {
    int exitCode = -1;
    QString said;  // standard output and error
};

// A tool run with its home, configuration, data and temporary folders all
// inside `home`, so that every file it writes is looked at afterwards.
ToolRun runTool(const char* program, const QStringList& args, const QString& home,
                const QStringList& extraEnv = {}, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        env.insert(name, home + u'/' + QString::fromLatin1(name).toLower());
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("KORVA_SETTINGS");
    for (const QString& line : extraEnv)
        env.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(program), args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("timed out")};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

TEST(Secrets, ToolsNeverRepeatThePasswords) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* sub : {"tmpdir", "xdg_config_home", "xdg_data_home", "xdg_cache_home", "out"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    const QString dir = home.filePath("db");
    const QString from = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Server locations nobody answers at: the refusal must not quote the password.
    const QString keywords =
        "host=/nonexistent-korva user=korva password=" + kConnectionMarker + " dbname=suite";
    const QString uri =
        "postgresql://korva:" + kConnectionMarker + "@/suite?host=/nonexistent-korva";
    const QString badlyEncoded = "postgresql://korva:" + kConnectionMarker + "%zz@/suite";

    struct Step {
        const char* what;
        const char* program;
        QStringList args;
        QStringList env;
        QByteArray input;
        bool succeeds;
    };
    const Step steps[] = {
        {"init with the role password",
         KORVA_DB_PATH,
         {"init", dir, "--demo", "--days", "5"},
         {"KORVA_ROLE_PASSWORD=" + kRoleMarker},
         {},
         true},
        {"set-role-password",
         KORVA_DB_PATH,
         {"set-role-password", dir},
         {},
         (kRoleMarker + u'\n').toUtf8(),
         true},
        {"SET ROLE with the right password",
         KORVA_DB_PATH,
         {"sql", dir, "SET ROLE KORVA_USER IDENTIFIED BY " + kRoleMarker, "--user", "clerk"},
         {},
         {},
         true},
        {"SET ROLE with a wrong password",
         KORVA_DB_PATH,
         {"sql", dir, "SET ROLE KORVA_USER IDENTIFIED BY \"" + kWrongRoleMarker + "\"", "--user",
          "clerk"},
         {},
         {},
         false},
        {"sql on a server location",
         KORVA_DB_PATH,
         {"sql", keywords, "SELECT 1 FROM DUAL"},
         {},
         {},
         false},
        {"sql on a server URI", KORVA_DB_PATH, {"sql", uri, "SELECT 1 FROM DUAL"}, {}, {}, false},
        {"sql on a URI that does not read",
         KORVA_DB_PATH,
         {"sql", badlyEncoded, "SELECT 1 FROM DUAL"},
         {},
         {},
         false},
        {"init on a server location", KORVA_DB_PATH, {"init", keywords}, {}, {}, false},
        {"host on a server location", KORVA_HOST_PATH, {"--db", keywords}, {}, {}, false},
        {"print from a server location",
         KORVA_PRINT_PATH,
         {"--db", keywords, "--company", "1", "--from", from, "--to", today, "--document",
          "grid-test", "--out", home.filePath("out/none.txt")},
         {},
         {},
         false},
        {"print a grid dump",
         KORVA_PRINT_PATH,
         {"--db", dir, "--company", "1", "--from", from, "--to", today, "--document", "grid-test",
          "--out", home.filePath("out/pages.txt")},
         {},
         {},
         true},
        {"print a PDF",
         KORVA_PRINT_PATH,
         {"--db", dir, "--company", "1", "--from", from, "--to", today, "--document", "grid-test",
          "--out", home.filePath("out/pages.pdf")},
         {},
         {},
         true},
    };
    for (const Step& step : steps) {
        const ToolRun r = runTool(step.program, step.args, home.path(), step.env, step.input);
        EXPECT_EQ(r.exitCode == 0, step.succeeds) << step.what << ": " << r.said.toStdString();
        EXPECT_TRUE(markersIn(r.said).isEmpty()) << step.what << ": " << r.said.toStdString();
    }
    EXPECT_TRUE(filesWithMarkers(home.path()).isEmpty())
        << filesWithMarkers(home.path()).join(u' ').toStdString();
}

// What the module showed or said while `action` ran: message boxes, the
// texts of every widget, log lines, the clipboard, and the error that
// reached the host.
class ModuleSecretsTest : public ::testing::Test {
protected:
    ModuleSecretsTest() {
        suitedb::setRolePassword(suite.connection(), kRoleMarker);
        db::sqlite::installConnectionFactory();
        QGuiApplication::clipboard()->clear();
        heard().clear();
        previousHandler = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { heard() << line; });
    }
    ~ModuleSecretsTest() override {
        qInstallMessageHandler(previousHandler);
        qunsetenv("KORVA_SETTINGS");
    }

    static QStringList& heard() {
        static QStringList lines;
        return lines;
    }

    // The module's own connection reads its settings from this file.
    void writeSettings(const QString& rolePassword) {
        QFile ini(settingsDir.filePath("boletimabate.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Connection]\nPATH=" + suite.path() + "\nUSER NAME=clerk\nPASSWORD=" +
                   kConnectionMarker + "\nROLE PASSWORD=" + rolePassword + "\n")
                      .toUtf8());
        qputenv("KORVA_SETTINGS", ini.fileName().toLocal8Bit());
    }

    static QStringList widgetTexts() {
        QStringList texts;
        for (QWidget* w : QApplication::allWidgets()) {
            const QMetaObject* meta = w->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i)
                if (meta->property(i).metaType().id() == QMetaType::QString)
                    texts << meta->property(i).read(w).toString();
        }
        return texts;
    }

    // Everything the module let out, joined.
    QString everythingSaid(const ui::MessageBoxScript& script) const {
        return QStringList{script.texts().join(u'\n'), widgetTexts().join(u'\n'),
                           heard().join(u'\n'), QGuiApplication::clipboard()->text(),
                           errors.join(u'\n')}
            .join(u'\n');
    }

    // Opens the list on the module's own connection; an error that reaches
    // the host is kept with the rest of what the module said.
    void openListOnOwnConnection(ModuleLoader& module) {
        try {
            module.Ex_F_BoletimAbate(false);
        } catch (const std::exception& e) {
            errors << QString::fromUtf8(e.what());
        }
    }

    // Nothing the module said, and no file of the database, holds a marker.
    void expectNoMarker(const ui::MessageBoxScript& script) {
        const QString said = everythingSaid(script);
        EXPECT_TRUE(markersIn(said).isEmpty()) << said.toStdString();
        const QStringList files = filesWithMarkers(suite.path());
        EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
    }

    static void closeAll() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }

    TempSuiteDatabase suite;
    QTemporaryDir settingsDir;
    QStringList errors;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(ModuleSecretsTest, OwnConnectionWithTheRightRolePassword) {
    writeSettings(kRoleMarker);
    ui::MessageBoxScript script;
    ModuleLoader module(QStringLiteral(KORVA_MODULE_PATH));
    openListOnOwnConnection(module);
    // The role took the password and the list opened on the module's own connection.
    EXPECT_EQ(errors, QStringList());
    bool listShown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        listShown = listShown || (w->objectName() == "F_BoletimAbate" && w->isVisible());
    EXPECT_TRUE(listShown);
    expectNoMarker(script);
    closeAll();
    module.LibExit();
}

TEST_F(ModuleSecretsTest, OwnConnectionWithAWrongRolePassword) {
    writeSettings(kWrongRoleMarker);
    ui::MessageBoxScript script;
    ModuleLoader module(QStringLiteral(KORVA_MODULE_PATH));
    openListOnOwnConnection(module);
    // The refusal is the database's, and it says what failed.
    EXPECT_TRUE(errors.join(u'\n').contains("ORA-01979")) << errors.join(u'\n').toStdString();
    expectNoMarker(script);
    closeAll();
    module.LibExit();
}

// The host's location held a password: the session rows, the error window
// and its technical information copied to the clipboard never show it.
TEST_F(ModuleSecretsTest, HostSessionAndErrorWindow) {
    HostOptions options;
    writeSessionRows(suite.connection(),
                     hostSessionParameters(options, "host=/nonexistent-korva user=korva password=" +
                                                        kConnectionMarker + " dbname=suite"));
    EXPECT_EQ(suite.connection()
                  .scalar("SELECT COUNT(*) FROM KORVA.KORVA_SESSION WHERE C_VALUE LIKE :M",
                          {{"M", "%" + kConnectionMarker + "%"}})
                  .toDouble(),
              0);
    ui::MessageBoxScript script;
    ModuleLoader module(QStringLiteral(KORVA_MODULE_PATH));
    module.DBSync(&suite.connection());
    module.Ex_F_BoletimAbate(false);
    suite.connection().execute("DROP TABLE KORVA_PEC.BOLETIM_ABATE");
    // The error window comes up modal: its technical information goes to the clipboard.
    QString shown;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        watch.stop();
        if (auto* copy = modal->findChild<QAction*>("Copiarinformaestcnicas1")) copy->trigger();
        if (auto* memo = modal->findChild<QPlainTextEdit*>("Memo1")) shown = memo->toPlainText();
        modal->close();
    });
    watch.start();
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_BoletimAbate" && w->isVisible()) window = w;
    ASSERT_NE(window, nullptr);
    auto* localiza = window->findChild<QAbstractButton*>("B_Localiza");
    ASSERT_NE(localiza, nullptr);
    localiza->click();
    EXPECT_TRUE(shown.contains("BOLETIM_ABATE")) << shown.toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("BOLETIM_ABATE"));
    expectNoMarker(script);
    closeAll();
    module.LibExit();
}

}  // namespace
