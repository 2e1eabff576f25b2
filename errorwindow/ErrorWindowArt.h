#pragma once
// The two pictures of the error window, painted by code at their fixed sizes:
// the window's frame and the exclamation icon.

#include <QColor>
#include <QImage>

namespace errorart {

inline constexpr int kFrameWidth = 479;
inline constexpr int kFrameHeight = 209;
inline constexpr int kIconWidth = 48;
inline constexpr int kIconHeight = 49;

// Colours of the pictures, for the windows that sit on them.
inline const QColor kBandBlue{0x1F, 0x4E, 0x96};
inline const QColor kBorderLightBlue{0x9C, 0xC3, 0xE6};
inline const QColor kIconDarkBlue{0x0B, 0x2A, 0x6B};

// The frame: light-blue border, blue band over the left third carrying the
// suite's name "Korva" in white, white field on the right.
QImage frameImage();

// The icon: white exclamation mark in a dark-blue circle, transparent corners.
QImage iconImage();

// Right edge of the blue band (first white column inside the border).
int bandWidth();

}  // namespace errorart
