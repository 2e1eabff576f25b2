#pragma once
// Single-line edit box for one decimal number (TNumEdit). While focused the
// user types a plain number with at most Decimals decimals; unfocused it
// shows the number formatted (thousands separators when ShowSeparator).
// The text is the only state: Value() parses it each time. Keys that cannot
// belong to a number beep and are dropped; "-" toggles the sign; comma and
// point both type the decimal separator. A range (MinValue..MaxValue, none
// when both are 0) is checked when the focus leaves: out of range the box
// keeps the focus and OnExit does not run.
//
// Separators are those of format::FormatSettings::process(). The On*
// handlers run through the event guard (platform/ui/Guard.h).

#include "platform/ui/UiExport.h"

#include <QLineEdit>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT NumEdit : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TNumEdit")
public:
    explicit NumEdit(QWidget* parent = nullptr);

    double Value() const;
    void SetValue(double value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);  // 0..255; rewrites the text from the value
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool on);
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment alignment);  // left, right or centre
    double MinValue = 0;
    double MaxValue = 0;

    // The editing form (fixed decimals, no thousands) and the display form.
    QString EditText(double value) const;
    QString DisplayText() const;

    std::function<void(QObject* sender)> OnOutOfRange;  // else a beep
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;
    // Key down (before the character filter); set key to 0 to swallow it.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // Character typed, before the filter; a null QChar swallows it.
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;

    // Types one character through the filter, as a key press does.
    void TypeChar(QChar key);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool wholeTextSelected() const;
    QChar decimalSeparator() const;
    int decimals_ = 2;
    bool showSeparator_ = true;
    bool refocusing_ = false;
};

}  // namespace ui
