#include "platform/ui/DBEdit.h"

#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

// The focus moving to another window (a message box, another application)
// or to a pop-up menu is not the user entering or leaving the box: the
// enter and exit handlers run only for moves inside the window.
}  // namespace

QString applyCharCase(const QString& text, CharCase c) {
    switch (c) {
        case CharCase::Upper:
            return text.toUpper();
        case CharCase::Lower:
            return text.toLower();
        case CharCase::Normal:
            break;
    }
    return text;
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataLink(this) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::typed);
}

void DBEdit::typed(const QString& text) {
    const QString cased = applyCharCase(text, charCase_);
    if (cased != text) {
        const int pos = cursorPosition();
        setText(cased);
        setCursorPosition(pos);
    }
    changeTyped(OnChange);
}

void DBEdit::SetText(const QString& text) {
    setText(text);
    typed(text);
}

void DBEdit::UpdateData() {
    handOver([this] { return text(); });
}

void DBEdit::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
    applyMaxLength();
}

void DBEdit::applyMaxLength() {
    constexpr int kUnlimited = 32767;  // QLineEdit's own default
    if (maxLength_ > 0) {
        setMaxLength(maxLength_);
        return;
    }
    const int limit = TextLimit(Field());
    setMaxLength(limit > 0 ? limit : kUnlimited);
}

void DBEdit::DataChanged() {
    db::Field* f = Field();
    modified_ = false;
    applyMaxLength();
    if (!f) {
        setText(QString());
        return;
    }
    if (hasFocus()) {
        setText(f->AsString());
        return;
    }
    showAtRest(f->DisplayText());
}

void DBEdit::showAtRest(const QString& text) {
    // A box the clerk is not in shows the start of its text, not its tail.
    setText(text);
    setCursorPosition(0);
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!modified_)
        if (db::Field* f = Field()) setText(f->AsString());
    if (focusMovesInsideWindow(e) && !std::exchange(refocusing_, false)) fire(OnEnter);
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The focus going to another window (the message of a refusal, the
    // error window) is not the clerk leaving the box: the typed text stays
    // pending, so a refusal is told once and the text waits for correction.
    if (!focusMovesInsideWindow(e)) return;
    // Inside a handler of the module (the Enter key's move, a save handing
    // over the pending text) the refusal goes to that handler, which raises
    // it once Qt's focus change has returned; it never unwinds through Qt.
    const bool forAHandler = insideHandler();
    bool handed = false;
    guard(this, [&] {
        try {
            UpdateData();
        } catch (...) {
            // The box gets the focus back.
            keepFocusAfterRefusal();
            if (!forAHandler) throw;
            deferError(std::current_exception());
            return;
        }
        handed = true;
    });
    if (!handed) return;
    if (!modified_)
        if (db::Field* f = Field()) showAtRest(f->DisplayText());
    fire(OnExit);
}

void DBEdit::keepFocusAfterRefusal() {
    // The refused text stays in the box, and so does the focus, once the
    // focus change under way is done.
    refocusing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible()) return;
            setFocus(Qt::OtherFocusReason);
            selectAll();
        },
        Qt::QueuedConnection);
}

void DBEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) fire(OnClick);
}

void DBEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    fire(OnDblClick);
}

}  // namespace ui
