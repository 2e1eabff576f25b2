#pragma once
// Small pieces the framework's base windows share: their font, placement in
// the middle of the screen, and one pass over the pending events.

#include <QColor>

class QWidget;

namespace framework {

// "MS Sans Serif", 11 pixels high, in the given text colour (disabled
// controls keep their greyed text).
void applyFormFont(QWidget* form, const QColor& textColour);

// The window's background in the button-face colour.
void applyButtonFaceColour(QWidget* form);

// Places a top-level window in the middle of its screen.
void centerOnScreen(QWidget* window);

// Lets the toolkit process the events waiting in the queue once.
void processPendingMessages();

}  // namespace framework
