/*
 * Ties a plain text edit to a field: typing marks the text modified, and UpdateData, also run on
 * focus loss, hands it over.
 */
#include "platform/ui/DBMemo.h"

#include "platform/ui/Guard.h"

namespace ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataLink(this) {
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
}

void DBMemo::typed() {
    if (!loading_) changeTyped(OnChange);
}

void DBMemo::SetText(const QString& text) {
    setPlainText(text);
}

void DBMemo::UpdateData() {
    handOver([this] { return toPlainText(); });
}

void DBMemo::DataChanged() {
    db::Field* f = Field();
    // setPlainText emits textChanged; without the flag, loading a row would count as typing and
    // start an edit.
    loading_ = true;
    setPlainText(f ? f->AsString() : QString());
    loading_ = false;
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    guard(this, [&] { UpdateData(); });
    fire(OnExit);
}

}  // namespace ui
