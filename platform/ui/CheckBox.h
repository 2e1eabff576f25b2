#pragma once
// Check box with the toolkit's names. OnClick runs when the user toggles it
// (a change from code runs nothing).

#include "platform/ui/UiExport.h"

#include <QCheckBox>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT CheckBox : public QCheckBox {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCheckBox")
public:
    explicit CheckBox(QWidget* parent = nullptr);
    CheckBox(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

    std::function<void(QObject* sender)> OnClick;
};

}  // namespace ui
