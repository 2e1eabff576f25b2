/*
 * Edits a number as text in a line edit: plain digits while it has the focus, the display format
 * while it has not. The text is the only store of the number, so Value parses it on each call and
 * SetValue writes it back rounded to the set decimals. Key presses pass through OnKeyDown in
 * keyPressEvent, and characters go on to TypeChar, which runs OnKeyPress, filters, and handles
 * sign, separator and decimals in that order. The range is checked when the focus leaves, and a
 * value outside it brings the focus back.
 */
#include "platform/ui/NumEdit.h"

#include "platform/format/Format.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace ui {

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar NumEdit::decimalSeparator() const {
    return format::FormatSettings::process().decimalSeparator;
}

// Digits and the first decimal separator count; everything else is ignored,
// and a "-" only counts as the text's first character.
double NumEdit::Value() const {
    const QString t = text();
    const QChar sep = decimalSeparator();
    // The leading zero lets an empty text read as 0 and ",5" as 0.5. With a comma as separator,
    // "-1.234,50" skips the points, builds "01234.50" and gives -1234.5.
    QString acc = QStringLiteral("0");
    bool seenSeparator = false;
    for (QChar c : t) {
        // isDigit also accepts digits of other scripts; the second test keeps the text to be
        // parsed in ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            acc += c;
        } else if (c == sep && !seenSeparator) {
            acc += '.';
            seenSeparator = true;
        }
    }
    double v = acc.toDouble();
    if (acc != QLatin1String("0") && t.startsWith('-')) v = -v;
    return v;
}

QString NumEdit::EditText(double value) const {
    // QString::number writes a point whatever the locale, hence the replacement below. With two
    // decimals and a comma, 1234.5 becomes "1234,50", without thousands separators.
    QString s = QString::number(value, 'f', decimals_);
    if (decimals_ > 0) s.replace('.', decimalSeparator());
    return s;
}

QString NumEdit::DisplayText() const {
    const double v = Value();
    if (!showSeparator_) return EditText(v);
    // Two decimals give the mask "#,##0.00".
    QString mask = QStringLiteral("#,##0");
    if (decimals_ > 0) mask += '.' + QString(decimals_, '0');
    return format::formatFloat(mask, v);
}

void NumEdit::SetValue(double value) {
    setText(EditText(value));
    if (hasFocus()) selectAll();
    update();
}

void NumEdit::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, 255);
    // Writing the value back rounds it for good: going from three decimals to two turns 1.239 into
    // 1.24, and a return to three shows 1.240.
    SetValue(Value());
}

void NumEdit::SetShowSeparator(bool on) {
    if (on == showSeparator_) return;
    showSeparator_ = on;
    update();
}

void NumEdit::SetAlignment(Qt::Alignment a) {
    if ((a & Qt::AlignHorizontal_Mask) == (alignment() & Qt::AlignHorizontal_Mask)) return;
    setAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
}

bool NumEdit::wholeTextSelected() const {
    // An empty text counts as selected, since in both cases the next character starts a new
    // number.
    return text().isEmpty() || (hasSelectedText() && selectedText() == text());
}

void NumEdit::keyPressEvent(QKeyEvent* e) {
    int key = e->key();
    if (OnKeyDown) {
        guard(this, [&] { OnKeyDown(this, key, e->modifiers()); });
        // A key of 0 after the handler ends the press here. Other changes to it have no effect,
        // because the code below reads the event's own key.
        if (key == 0) return;
    }
    const QString typed = e->text();
    const bool control = e->modifiers() & Qt::ControlModifier;
    const bool character = !typed.isEmpty() && (typed[0].isPrint() || typed[0] == QChar(8));
    // Tested ahead of the Ctrl check, so Backspace reaches TypeChar with or without Ctrl.
    if (e->key() == Qt::Key_Backspace) {
        TypeChar(QChar(8));
        return;
    }
    if (!character || control) {
        // Navigation, Delete, Enter and Ctrl+C / V / X keep their usual meaning.
        QLineEdit::keyPressEvent(e);
        return;
    }
    TypeChar(typed[0]);
}

void NumEdit::TypeChar(QChar key) {
    if (OnKeyPress) {
        guard(this, [&] { OnKeyPress(this, key); });
        if (key.isNull()) return;
    }
    const QChar sep = decimalSeparator();
    const QChar backspaceKey(8);
    // Comma and point both stand for the decimal separator, so either key works under any setting.
    if (key == ',' || key == '.') key = sep;

    // 1. Filter.
    const bool allowed = key.isDigit() || key == sep || key == '-' || key == backspaceKey;
    // With the caret in front of a negative number's minus sign, only another "-" is accepted; a
    // digit there would end up before the sign.
    const bool beforeMinus =
        Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != '-';
    if (!allowed || beforeMinus || (key == sep && decimals_ == 0)) {
        Beep();
        return;
    }

    // 2. Sign.
    if (key == '-') {
        if (wholeTextSelected()) {
            insert(QStringLiteral("-"));
            return;
        }
        const double v = Value();
        const int caret = cursorPosition();
        // Toggles the sign: "12,5" with the caret at 2 becomes "-12,5" with the caret at 3, and a
        // second "-" undoes it. A value of 0 has no sign to toggle, so the key does nothing.
        if (v > 0) {
            setText('-' + text());
            setCursorPosition(caret + 1);
        } else if (v < 0) {
            setText(text().mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return;
    }

    // 3. Decimal separator.
    if (key == sep && !wholeTextSelected()) {
        const int at = int(text().indexOf(sep));
        // There can be only one separator, so typing it again just moves the caret behind the
        // existing one.
        if (at >= 0) {
            deselect();
            setCursorPosition(at + 1);
            return;
        }
        const int caret = cursorPosition();
        // Cuts the digits that would become surplus decimals. With two decimals, "12345" and the
        // caret at 1 is cut to "123", and the separator then makes it "1,23".
        if (text().size() - caret > decimals_) {
            setText(text().left(caret + decimals_));
            setCursorPosition(caret);
        }
        insert(QString(sep));
        return;
    }

    // 4. Decimal places: a new digit pushes the last decimal out; at the
    // end of a full set of decimals nothing more can be typed.
    const int at = int(text().indexOf(sep));
    if (at >= 0 && cursorPosition() > at && !hasSelectedText() &&
        text().size() - at - 1 >= decimals_) {
        if (cursorPosition() < text().size()) {
            const int caret = cursorPosition();
            // For a digit typed in "1,23" right after the comma: the text becomes "1,2", the caret
            // goes back to 2, since setText moves it to the end, and inserting 9 gives "1,92".
            setText(text().left(text().size() - 1));
            setCursorPosition(caret);
        } else if (key != backspaceKey) {
            Beep();
            return;
        }
    }
    if (key == backspaceKey)
        backspace();
    else
        insert(QString(key));
}

void NumEdit::focusInEvent(QFocusEvent* e) {
    setText(EditText(Value()));
    QLineEdit::focusInEvent(e);
    // A return forced by a failed range check is not a new entry, so OnEnter is not repeated for
    // it.
    if (!refocusing_ && OnEnter) guard(this, [this] { OnEnter(this); });
    refocusing_ = false;
    selectAll();
}

void NumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    const double v = Value();
    // Both limits at 0 mean that no range is set; otherwise the limits themselves are valid
    // values.
    const bool ranged = !(MaxValue == 0 && MinValue == 0);
    if (ranged && (v < MinValue || v > MaxValue)) {
        if (OnOutOfRange)
            guard(this, [this] { OnOutOfRange(this); });
        else
            Beep();
        // Back into the box once the focus change that is under way is done.
        refocusing_ = true;
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        // Leaves without calling OnExit, which runs only when the value was accepted.
        return;
    }
    update();
    if (OnExit) guard(this, [this] { OnExit(this); });
}

void NumEdit::mousePressEvent(QMouseEvent* e) {
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(e);
    if (!hadFocus && e->button() == Qt::LeftButton) selectAll();
}

void NumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // The base class would paint the raw text, so the frame is drawn through the style and
    // DisplayText is put inside it, leaving the stored text unchanged.
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()), DisplayText());
}

}  // namespace ui
