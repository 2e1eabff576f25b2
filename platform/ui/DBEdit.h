#pragma once
// Single-line edit bound to a field. Typing puts the row into edit mode; the
// typed text goes to the field when the focus moves to another control of
// the window (or when UpdateRecord asks); a text the field refuses stays in
// the box, which keeps the focus. It shows the field's display text, and its edit text
// while it has the focus. OnEnter and OnExit run when the focus moves
// between controls of its window, not when the window itself loses or gets
// the activation.

#include "platform/ui/DataLink.h"
#include "platform/ui/UiExport.h"

#include <QLineEdit>
#include <functional>

namespace ui {

enum class CharCase { Normal, Upper, Lower };

class KORVA_UI_EXPORT DBEdit : public QLineEdit, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBEdit")
public:
    explicit DBEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Sets the text as typing would: the row goes into edit mode and the text
    // waits for the hand-over to the field.
    void SetText(const QString& text);
    bool Modified() const { return modified_; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // The longest text the box takes; 0 (the default) takes the width of a
    // text field. Longer text is refused as it is typed.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    ui::CharCase CharCase() const { return charCase_; }
    void SetCharCase(ui::CharCase c) { charCase_ = c; }

    void UpdateData() override;
    void DataChanged() override;

    std::function<void(QObject*sender)> OnChange, OnClick, OnDblClick, OnEnter, OnExit;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void typed(const QString& text);
    void applyMaxLength();
    void keepFocusAfterRefusal();
    void showAtRest(const QString& text);
    ui::CharCase charCase_ = ui::CharCase::Normal;
    int maxLength_ = 0;
    bool refocusing_ = false;  // the focus comes back after a refused text
};

// Applies a character case to a text.
QString applyCharCase(const QString& text, CharCase c);

}  // namespace ui
