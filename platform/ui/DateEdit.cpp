/*
 * Commits a typed date as soon as it is complete, and on leaving the box commits, clears or
 * restores it. Every change of date_ goes through changeTo, which ignores an equal date, so
 * leaving after typing does not run OnChange twice. setText emits no textEdited, so show never
 * re-enters edited.
 */
#include "platform/ui/DateEdit.h"

#include "platform/format/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDlg.h"

namespace ui {

namespace {
// Two digits, the separator, two digits, the separator, four digits; blank '_'.
const QString kMask = QStringLiteral("99/99/9999;_");
}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(kMask);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::edited);
}

bool DateEdit::blank() const {
    // Under the mask an empty box still returns its separators, "//", so digits are what tell.
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

QString DateEdit::Text() const {
    return blank() ? QString() : text();
}

void DateEdit::show(const QDate& date) {
    setText(date.isValid() ? format::dateToStr(date) : QString());
}

void DateEdit::changeTo(const QDate& date) {
    if (date == date_) return;
    // Stored before the handler runs, so OnChange already reads the new Date().
    date_ = date;
    guard(this, [&] {
        if (OnChange) OnChange(this);
    });
}

void DateEdit::SetDate(const QDate& date) {
    show(date);
    changeTo(date.isValid() ? date : QDate());
}

void DateEdit::edited() {
    // An emptied box takes effect on leaving it, like any other incomplete text.
    QDate d;
    // 31/02/2024 fills the mask but is no date, so date_ keeps its value.
    if (hasAcceptableInput() && format::tryStrToDate(text(), &d)) changeTo(d);
}

void DateEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    QDate d;
    if (blank()) {
        changeTo(QDate());
    } else if (hasAcceptableInput() && format::tryStrToDate(text(), &d)) {
        show(d);
        changeTo(d);
    } else {
        // Copied first, because show overwrites the text the message quotes.
        const QString typed = text();
        show(date_);
        MessageDlg(QStringLiteral("'%1' não é uma data válida").arg(typed), mtError, mbOK);
        return;
    }
    if (!focusMovesInsideWindow(e)) return;
    guard(this, [&] {
        if (OnExit) OnExit(this);
    });
}

}  // namespace ui
