// korva-host as a user starts it: its command line and its refusals.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// An exitCode of -1 marks a run that did not finish in time; no case expects it, so such a run
// fails its test.
struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& args, bool withDisplay = true) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables go in either mode, so the outcome does not depend on the desktop the tests
    // run from. A run "with display" gets Qt's offscreen platform instead.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (withDisplay) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        // An offscreen setting inherited from the test's own environment would give the host a
        // platform, and the NoDisplay case could not see its refusal.
        env.remove("QT_QPA_PLATFORM");
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORVA_HOST_PATH), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to end before p is destroyed.
        p.waitForFinished();
        return {-1, {}, "timed out"};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

struct HostCase {
    const char* name;
    QStringList args;
    bool withDisplay;
    int exitCode;
    const char* says;  // on stdout for --help, else on stderr
};

class KorvaHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(KorvaHostTest, AnswersItsCommandLine) {
    const HostCase& c = GetParam();
    const HostRun r = runHost(c.args, c.withDisplay);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    // The expected code picks the stream, not the actual one. A host that fails on --help is still
    // searched on stdout, while the check above prints its stderr.
    const QString said = c.exitCode == 0 ? r.out : r.err;
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
}

// Each name becomes part of a test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorvaHostTest,
    ::testing::Values(
        HostCase{"Help", {"--help"}, true, 0, "uso: korva-host"},
        HostCase{"NoDisplay", {"--db", "/nonexistent"}, false, 1, "nenhuma tela disponível"},
        HostCase{"NoDatabase",
                 {"--db", "/nonexistent/korva"},
                 true,
                 1,
                 "Nenhum banco de dados em /nonexistent/korva"},
        HostCase{"UnknownOption", {"--banco", "x"}, true, 2, "opção desconhecida: --banco"},
        HostCase{"BadCompany", {"--company", "um"}, true, 2, "empresa inválida: um"},
        HostCase{"LookupWithoutStatement",
                 {"--lookup", " "},
                 true,
                 2,
                 "a opção --lookup precisa de um SELECT."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
