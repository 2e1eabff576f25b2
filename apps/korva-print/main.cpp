// korva-print: headless printing of bulletins (see PrintCommand.h).

#include "apps/korva-print/PrintCommand.h"
#include "platform/files/RuntimeFolder.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Drawing pages needs fonts, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    files::ensureRuntimeFolder();
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return korvaprint::run(app.arguments().mid(1), out, err);
}
