// The yardstick of korva-host's start: the least a Qt Widgets program does
// to put a window on the screen (startup_bench times both). With --text the
// window is one line of text, so the yardstick sets up the fonts too, as
// every window with a caption or a label must.

#include <QApplication>
#include <QLabel>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = app.arguments().contains(QStringLiteral("--text"));
    std::unique_ptr<QWidget> window =
        text ? std::make_unique<QLabel>(QStringLiteral("minimal_window"))
             : std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("minimal_window"));
    window->show();
    return app.exec();
}
