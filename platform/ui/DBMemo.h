#pragma once
// Multi-line text bound to a field (a memo field or a long text). Like
// DBEdit, typing puts the row into edit mode and the text goes to the field
// when the memo loses the focus or UpdateRecord asks.

#include "platform/ui/DataLink.h"
#include "platform/ui/UiExport.h"

#include <QPlainTextEdit>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT DBMemo : public QPlainTextEdit, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBMemo")
public:
    explicit DBMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);  // as typing would
    bool Modified() const { return modified_; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

    void UpdateData() override;
    void DataChanged() override;

    std::function<void(QObject*sender)> OnChange, OnExit;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void typed();
    bool loading_ = false;
};

}  // namespace ui
