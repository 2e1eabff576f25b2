// Draws the demo companies' logo and writes it as a C++ source file that
// the database library compiles in: drawing needs Qt Gui, which the library
// and the tools that only read and write databases do not load.
//   korva_draw_demo_logo OUTPUT.cpp

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

QByteArray logoBitmap() {
    QImage image(160, 80, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 51, 102));
    p.drawRect(0, 0, 56, 80);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPoint(28, 40), 18, 18);
    p.setBrush(QColor(0, 51, 102));
    p.drawRect(66, 30, 86, 8);
    p.drawRect(66, 46, 60, 6);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: korva_draw_demo_logo SAIDA.cpp\n", stderr);
        return 2;
    }
    const QByteArray bytes = logoBitmap();
    QByteArray source =
        "// Made by korva_draw_demo_logo at build time; not edited by hand.\n"
        "#include \"suitedb/demologo/DemoLogo.h\"\n\n"
        "namespace suitedb::detail {\n\n"
        "namespace {\n"
        "const unsigned char bitmap[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) source += "\n   ";
        source += ' ' + QByteArray::number(uchar(bytes[i])) + ',';
    }
    source +=
        "\n};\n}  // namespace\n\n"
        "QByteArray demoLogoBitmap() {\n"
        "    return QByteArray::fromRawData(reinterpret_cast<const char*>(bitmap),\n"
        "                                   qsizetype(sizeof bitmap));\n"
        "}\n\n"
        "}  // namespace suitedb::detail\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(source) != source.size()) {
        std::fprintf(stderr, "korva_draw_demo_logo: %s\n", qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
