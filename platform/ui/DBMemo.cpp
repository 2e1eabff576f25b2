#include "platform/ui/DBMemo.h"

#include "platform/ui/Guard.h"

namespace ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataLink(this) {
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
}

void DBMemo::typed() {
    if (loading_) return;
    bool ok = false;
    guard(this, [&] { ok = DataSource() == nullptr || Edit(); });
    if (!ok) {
        DataChanged();
        return;
    }
    modified_ = true;
    guard(this, [&] {
        if (OnChange) OnChange(this);
    });
}

void DBMemo::SetText(const QString& text) {
    setPlainText(text);
}

void DBMemo::UpdateData() {
    if (!modified_) return;
    db::Field* f = Field();
    if (!f) {
        modified_ = false;
        return;
    }
    Edit();
    writing_ = true;
    struct Reset {
        bool& w;
        ~Reset() { w = false; }
    } reset{writing_};
    f->SetAsString(toPlainText());
    modified_ = false;
}

void DBMemo::DataChanged() {
    db::Field* f = Field();
    loading_ = true;
    setPlainText(f ? f->AsString() : QString());
    loading_ = false;
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    guard(this, [&] { UpdateData(); });
    guard(this, [&] {
        if (OnExit) OnExit(this);
    });
}

}  // namespace ui
