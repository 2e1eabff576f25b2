// korva-print: headless printing of bulletins (see PrintCommand.h).

#include "apps/korva-print/PrintCommand.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A run outside a desktop session (cron, ssh) has no runtime folder; Qt
// would warn on every run and use one of its own. A private one of the
// user's, made here, serves the same and says nothing.
void ensureRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray dir =
        QFile::encodeName(QDir::tempPath()) + "/korva-runtime-" + QByteArray::number(::getuid());
    ::mkdir(dir.constData(), 0700);
    struct stat st {};
    if (::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0777) == 0700)
        qputenv("XDG_RUNTIME_DIR", dir);
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing pages needs fonts, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeDir();
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return korvaprint::run(app.arguments().mid(1), out, err);
}
