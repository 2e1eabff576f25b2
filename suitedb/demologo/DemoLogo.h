#pragma once
// The demo companies' logo, a 160 x 80 bitmap (BMP), drawn at build time by
// DrawDemoLogo.cpp.

#include <QByteArray>

namespace suitedb::detail {

QByteArray demoLogoBitmap();

}  // namespace suitedb::detail
