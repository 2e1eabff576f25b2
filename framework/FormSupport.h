#pragma once
// Small pieces the framework's base windows share: their font, placement in
// the middle of the screen, one pass over the pending events, their toolbar
// buttons and their translation component.

#include <QColor>

class QObject;
class QWidget;
namespace ui {
class LangComponent;
class SpeedButton;
class ToolBar;
}  // namespace ui

namespace framework {

// The suite's window font (ui::WindowFont), in the given text colour (disabled
// controls keep their greyed text).
void applyFormFont(QWidget* form, const QColor& textColour);

// The window's background in the button-face colour.
void applyButtonFaceColour(QWidget* form);

// Places a top-level window in the middle of its screen.
void centerOnScreen(QWidget* window);

// Lets the toolkit process the events waiting in the queue once.
void processPendingMessages();

// A toolbar button at the end of `bar` (texts in UTF-8).
ui::SpeedButton* addToolButton(ui::ToolBar* bar, const char* name, const char* caption,
                               const char* hint);

// The translation component of a window, named `name` and linked to the
// data module's dispatcher (to the default one when there is no data module).
ui::LangComponent* newWindowTranslator(QObject* window, const char* name);

}  // namespace framework
