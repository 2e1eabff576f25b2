#pragma once
// The module's application object: owns the module-lifetime objects and
// carries the handler of every exception that escapes an event handler.
//
// It works in the process's QApplication and creates one only when the
// process has none (then it also destroys it, last, when it goes). The most
// recently created Application that still lives is the current one: the one
// whose handler the event guard calls.

#include "platform/ui/UiExport.h"

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

class QApplication;

namespace ui {

class KORVA_UI_EXPORT Application : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TApplication")
public:
    explicit Application(QObject* parent = nullptr);
    ~Application() override;  // frees what it owns (windows first run FormDestroy)

    static Application* Current();

    // The unhandled-exception event. Unset: the error's text in a plain
    // message box. An exception raised by the handler itself is shown the
    // same plain way; db::Abort from it is dropped.
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;
    ExceptionHandler OnException;

    // Runs the events waiting in the queue once (handlers they run route
    // their own errors).
    void ProcessMessages();

    // Makes obj (a window or any object) belong to the application object.
    void Own(QObject* obj);

    bool CreatedQApplication() const { return ownApp_ != nullptr; }

private:
    std::unique_ptr<QApplication> ownApp_;
};

}  // namespace ui
