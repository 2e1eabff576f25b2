#pragma once
// The guard through which every event handler of the module's windows runs.
//
// An exception that leaves a handler never reaches Qt's event loop: the silent
// abort (db::Abort) is dropped, any other exception goes to the application
// object's exception handler (ui::Application::OnException), and before one is
// installed to a plain error message box.
//
// Guards nest like the calls they wrap: a handler that runs another handler
// directly (a menu entry clicking its button) lets that handler's exception
// travel up to itself, exactly as a direct call would; only the outermost guard
// routes. An event loop started inside a handler (a modal form, a message box)
// opens a new outermost level through EventLoopScope.

#include "platform/ui/UiExport.h"

#include <QAbstractButton>
#include <QObject>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QFocusEvent;

namespace ui {

// A control's focus event is the clerk moving between controls of its window,
// not the window itself losing or getting the activation (a message box, the
// error window, another application) nor a pop-up menu opening: the enter and
// exit handlers of controls run only then.
bool focusMovesInsideWindow(const QFocusEvent* e);

// Routes one caught exception: db::Abort dropped, anything else to the
// application's handler or the default message box. Never throws.
KORVA_UI_EXPORT void handleException(QObject* sender, std::exception_ptr error) noexcept;

// An error of an event handler that Qt runs in the middle of the module's
// own call (a focus change the code asked for, whose focus-out refuses the
// text) must not travel through Qt's frames: it waits here, and the call
// that changed the focus raises it once Qt has returned (rethrowDeferred),
// or the outermost guard routes it when its handler ends.
void deferError(std::exception_ptr error) noexcept;
KORVA_UI_EXPORT void rethrowDeferred();

namespace detail {
KORVA_UI_EXPORT int& guardDepth();
struct GuardLevel {
    GuardLevel() { ++guardDepth(); }
    ~GuardLevel() { --guardDepth(); }
    GuardLevel(const GuardLevel&) = delete;
    GuardLevel& operator=(const GuardLevel&) = delete;
};
}  // namespace detail

// Starts a new outermost guard level for the event loop it encloses.
class EventLoopScope {
public:
    EventLoopScope() : saved_(std::exchange(detail::guardDepth(), 0)) {}
    ~EventLoopScope() { detail::guardDepth() = saved_; }
    EventLoopScope(const EventLoopScope&) = delete;
    EventLoopScope& operator=(const EventLoopScope&) = delete;

private:
    int saved_;
};

// True while a guarded handler runs on the current level.
inline bool insideHandler() {
    return detail::guardDepth() > 0;
}

// Runs f as an event handler of `sender`.
template <class F>
void guard(QObject* sender, F&& f) {
    if (insideHandler()) {
        detail::GuardLevel level;
        std::forward<F>(f)();
        return;
    }
    detail::GuardLevel level;
    try {
        std::forward<F>(f)();
        rethrowDeferred();
    } catch (...) {
        handleException(sender, std::current_exception());
    }
}

// Runs f and routes whatever escapes, also inside another handler. For work
// that must never throw to its caller (destruction handlers).
template <class F>
void guardAlways(QObject* sender, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleException(sender, std::current_exception());
    }
}

namespace detail {
// Calls f with the longest leading part of the arguments it accepts (a
// signal's trailing arguments, its private tag included, may be left out).
template <class F, class Tuple, std::size_t... I>
void callDropLast(F& f, Tuple&& t, std::index_sequence<I...>);

template <class F, class... A>
void callWithPrefix(F& f, A&&... a) {
    if constexpr (std::is_invocable_v<F&, A...>) {
        f(std::forward<A>(a)...);
    } else {
        static_assert(sizeof...(A) > 0, "handler does not fit the signal");
        callDropLast(f, std::forward_as_tuple(std::forward<A>(a)...),
                     std::make_index_sequence<sizeof...(A) - 1>{});
    }
}

template <class F, class Tuple, std::size_t... I>
void callDropLast(F& f, Tuple&& t, std::index_sequence<I...>) {
    callWithPrefix(f, std::get<I>(std::forward<Tuple>(t))...);
}
}  // namespace detail

// Connects a Qt signal to a handler that runs through the guard with
// `sender` as the handler's sender. The connection lives as long as both
// the sender and `context` do.
template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, F&& f) {
    return QObject::connect(sender, signal, context,
                            [sender, fn = std::forward<F>(f)](auto&&... args) mutable {
                                guard(sender, [&] { detail::callWithPrefix(fn, args...); });
                            });
}

template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, F&& f) {
    return connectGuarded(sender, signal, sender, std::forward<F>(f));
}

// Click handler of a plain Qt button, run through the guard.
QMetaObject::Connection onClick(QAbstractButton* button, std::function<void()> fn);

}  // namespace ui
