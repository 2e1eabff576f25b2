#include "platform/ui/Guard.h"

#include "platform/db/Types.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDlg.h"

#include <QFocusEvent>
#include <stdexcept>

namespace ui {

bool focusMovesInsideWindow(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

namespace detail {
int& guardDepth() {
    static int depth = 0;
    return depth;
}
std::exception_ptr& deferred() {
    static std::exception_ptr error;
    return error;
}
}  // namespace detail

void deferError(std::exception_ptr error) noexcept {
    if (!detail::deferred()) detail::deferred() = std::move(error);
}

void rethrowDeferred() {
    if (std::exception_ptr error = std::exchange(detail::deferred(), nullptr))
        std::rethrow_exception(error);
}

namespace {

QString textOf(const std::exception& e) {
    if (auto* dbError = dynamic_cast<const db::Error*>(&e)) return dbError->text();
    return QString::fromUtf8(e.what());
}

// The toolkit's own report of an error when no handler is installed (or the
// handler itself failed): a plain message box with the error's text.
void showDefault(const std::exception& e) noexcept {
    try {
        MessageDlg(textOf(e), mtError, mbOK);
    } catch (...) {
        // Nothing left to tell the user with; the event loop must go on.
    }
}

void route(QObject* sender, const std::exception& e) noexcept {
    Application* app = Application::Current();
    if (!app || !app->OnException) {
        showDefault(e);
        return;
    }
    try {
        app->OnException(sender, e);
    } catch (const db::Abort&) {
    } catch (const std::exception& inner) {
        // The handler's own failure (its database wording query, say) is
        // shown as it stands instead of being lost.
        showDefault(inner);
    } catch (...) {
        showDefault(std::runtime_error("Erro desconhecido"));
    }
}

}  // namespace

void handleException(QObject* sender, std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        // The silent abort ends the operation without a word.
    } catch (const std::exception& e) {
        route(sender, e);
    } catch (...) {
        route(sender, std::runtime_error("Erro desconhecido"));
    }
}

QMetaObject::Connection onClick(QAbstractButton* button, std::function<void()> fn) {
    return connectGuarded(button, &QAbstractButton::clicked, button,
                          [fn = std::move(fn)](bool) { fn(); });
}

}  // namespace ui
