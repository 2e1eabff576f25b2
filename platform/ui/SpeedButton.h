#pragma once
// Flat tool button of the suite's toolbars: 65 x 26, bold navy "MS Sans Serif"
// 11 pixels high, room for a glyph above the caption, "&" in the caption marks
// the accelerator (Alt+letter clicks it). It never takes the focus, so
// clicking it leaves the focused control (and its pending text) alone.

#include "platform/ui/UiExport.h"

#include <QToolButton>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT SpeedButton : public QToolButton {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TSpeedButton")
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(const QString& name, const QString& caption, const QString& hint,
                QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    // The button's own visibility flag (true also while its window is hidden).
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    std::function<void(QObject* sender)> OnClick;
    // Runs OnClick through the guard (whatever the enabled state, as a direct
    // call of the handler would).
    void Click();
};

// The suite's button font (WindowFont, bold) and navy text.
void applyToolButtonLook(QWidget* w);

}  // namespace ui
