#pragma once
// A window program's start as a clerk sees it: from the process's start to
// the first time it draws into its first top-level window, on a private X
// display (Xvfb). The display's DAMAGE extension tells when the program first
// draws into a window; the program is killed then, so its teardown and
// whatever it does after the first paint cost nothing.

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace bench {

namespace detail {

inline pid_t spawn(const QStringList& args, const std::vector<std::string>& extraEnv) {
    std::vector<QByteArray> bytes;
    for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    // The extra variables replace the process's own of the same name.
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced = replaced ||
                       entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) kept.push_back(entry);
    }
    kept.insert(kept.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : kept) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    return pid;
}

}  // namespace detail

// A private Xvfb for the run, on a display number it picks itself; stopped
// with the object. `name()` is empty when no Xvfb could be started.
class PrivateDisplay {
public:
    explicit PrivateDisplay(const QString& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const QByteArray program = xvfb.toLocal8Bit();
        const std::string fd = std::to_string(fds[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            // The display goes with the bench, also when a failed run ends it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(program.constData(), program.constData(), "-displayfd", fd.c_str(), "-screen",
                    "0", "1400x1000x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes its display number and a newline once it takes clients.
        char buffer[16] = {};
        ssize_t got = 0;
        while (pid_ > 0 && got < static_cast<ssize_t>(sizeof buffer) - 1) {
            const ssize_t n = ::read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0) break;
            got += n;
            if (buffer[got - 1] == '\n') break;
        }
        ::close(fds[0]);
        if (got > 1 && buffer[got - 1] == '\n') {
            buffer[got - 1] = 0;
            name_ = std::string(":") + buffer;
        }
    }
    ~PrivateDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

struct WindowRun {
    double mappedMs = 0;   // the first top-level window mapped
    double paintedMs = 0;  // and first drawn into
    double cpuMs = 0;      // the program's CPU time until then
};

// Starts `args` on `display` with `extraEnv` ("NAME=value") and waits for its
// first top-level window to be mapped and drawn into (at most 20 s, then the
// bench ends). The program is killed then.
inline WindowRun timeFirstPaint(const std::string& display, const QStringList& args,
                                const std::vector<std::string>& extraEnv) {
    // A display just started may take a moment before its first client.
    xcb_connection_t* x = xcb_connect(display.c_str(), nullptr);
    for (int attempt = 0; xcb_connection_has_error(x) && attempt < 100; ++attempt) {
        xcb_disconnect(x);
        ::usleep(20000);
        x = xcb_connect(display.c_str(), nullptr);
    }
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "bench: cannot open display %s\n", display.c_str());
        std::exit(1);
    }
    xcb_damage_query_version_reply_t* version =
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!version || !damage || !damage->present) {
        std::fprintf(stderr, "bench: display %s has no DAMAGE extension\n", display.c_str());
        std::exit(1);
    }
    std::free(version);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<std::string> env = extraEnv;
    env.push_back("DISPLAY=" + display);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = detail::spawn(args, env);
    auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    };

    // Every new top-level window is watched from its creation, so a paint
    // right after its mapping cannot slip by.
    WindowRun run;
    xcb_window_t shown = XCB_NONE;
    while (run.paintedMs == 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x) || since() > 20000 ||
                ::waitpid(pid, nullptr, WNOHANG)) {
                std::fprintf(stderr, "bench: %s showed no window\n", qPrintable(args.join(' ')));
                std::exit(1);
            }
            pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (!created->override_redirect) {
                xcb_damage_create(x, xcb_generate_id(x), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (shown == XCB_NONE && !mapped->override_redirect) {
                shown = mapped->window;
                run.mappedMs = since();
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (shown != XCB_NONE && drawn->drawable == shown) run.paintedMs = since();
        }
        std::free(event);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    xcb_disconnect(x);
    return run;
}

}  // namespace bench
