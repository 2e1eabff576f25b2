// The pictures of the error window: sizes and the colours where they matter.

#include "errorwindow/ErrorWindowArt.h"

#include <gtest/gtest.h>

namespace {

using namespace errorart;

TEST(ErrorWindowArt, FrameHasBorderBandLetteringAndWhiteField) {
    const QImage frame = frameImage();
    ASSERT_EQ(frame.size(), QSize(479, 209));
    for (const QPoint p : {QPoint(0, 0), QPoint(478, 208), QPoint(300, 0), QPoint(478, 100)})
        EXPECT_EQ(frame.pixelColor(p), kBorderLightBlue) << p.x() << "," << p.y();
    EXPECT_EQ(frame.pixelColor(20, 20), kBandBlue);
    EXPECT_EQ(frame.pixelColor(bandWidth() - 1, 190), kBandBlue);
    EXPECT_EQ(frame.pixelColor(bandWidth(), 100), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(400, 150), QColor(Qt::white));

    // The lettering: white pixels inside the band, nowhere near its edges.
    int white = 0;
    for (int y = 2; y < frame.height() - 2; ++y)
        for (int x = 2; x < bandWidth(); ++x)
            if (frame.pixelColor(x, y) == QColor(Qt::white)) ++white;
    EXPECT_GT(white, 200);
}

TEST(ErrorWindowArt, IconIsWhiteExclamationInDarkBlueCircle) {
    const QImage icon = iconImage();
    ASSERT_EQ(icon.size(), QSize(48, 49));
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(47, 48).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(12, 24), kIconDarkBlue);
    EXPECT_EQ(icon.pixelColor(36, 30), kIconDarkBlue);
    EXPECT_EQ(icon.pixelColor(24, 15), QColor(Qt::white));  // the bar
    EXPECT_EQ(icon.pixelColor(24, 38), QColor(Qt::white));  // the dot
    EXPECT_EQ(icon.pixelColor(24, 33), kIconDarkBlue);      // the gap between them
}

}  // namespace
