#pragma once
// Date entry in the short date format "dd/mm/yyyy" through a fixed mask, no
// time part. Date() is the last valid date entered (null when the box was
// left empty). A complete valid text takes effect as it is typed; leaving the
// box empty clears the date; leaving it with an incomplete or impossible date
// shows "'<text>' não é uma data válida" and puts the last valid date back.
// OnExit runs once the box was left for another control of its window, with
// the date it was left with (not after a refused text, nor when the window
// itself loses the activation).

#include "platform/ui/UiExport.h"

#include <QDate>
#include <QLineEdit>
#include <functional>

namespace ui {

class KORVA_UI_EXPORT DateEdit : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDateEdit")
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate Date() const { return date_; }
    // Shows the date (an invalid QDate empties the box); OnChange runs when
    // the date differs from the one shown before.
    void SetDate(const QDate& date);
    QString Text() const;  // the shown text, "" when empty

    // Runs when the date changes, by typing or by SetDate.
    std::function<void(QObject* sender)> OnChange;
    // Runs when the focus moves from the box to another control of its window.
    std::function<void(QObject* sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void edited();
    bool blank() const;
    void show(const QDate& date);
    void changeTo(const QDate& date);
    QDate date_;
};

}  // namespace ui
