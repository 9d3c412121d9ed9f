/*
 * Runs a private Xvfb for each XServer and drives it through Xlib and XTest for the end-to-end
 * tests. Helpers here also start the program under test, poll its state file and save screenshots.
 * The XServer constructor retries start() until a server has named its display over a pipe and
 * accepted a connection; stop() undoes both, and the destructor calls it. The input methods send
 * fake XTest events over that one connection, then sync or flush. The waiting helpers stretch
 * their limits through patient(), and Program forks the executable with a home of its own from
 * ownHome and reaps it with waitpid.
 */
#include "xsession.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

// Holds the Xlib display handle, so the header can name the connection without including Xlib.
struct Connection {
    Display* dpy;
};

namespace {
// A window can go between being listed and being asked about (a program's
// windows go when it ends): that is no error here. Any other error is.
XErrorHandler defaultXErrors = nullptr;
// Installed once per process by start(). BadWindow is dropped; every other error goes to the
// handler that was in place before, or is ignored when there was none.
int ignoreGoneWindows(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow) return 0;
    return defaultXErrors ? defaultXErrors(d, e) : 0;
}
} // namespace

using namespace std::chrono_literals;

// For example, 2 s becomes 30 s and 20 s becomes 60 s. Zero or a negative limit comes back
// unchanged, so the do-while loops that use it look once.
std::chrono::milliseconds patient(std::chrono::milliseconds limit) {
    if (limit <= 0ms) return limit;
    return std::max<std::chrono::milliseconds>(limit * 3, 30s);
}

std::string makeDemoFolder(const std::string& tag, const std::string& generator,
                           const std::string& program) {
    namespace fs = std::filesystem;
    // The folder is named after the tag and this process id. Processes running at once do not
    // share one, but the same tag used twice in one process reuses the folder.
    const fs::path d = fs::temp_directory_path() / (tag + "-" + std::to_string(getpid()));
    fs::create_directories(d);
    // The generator runs through the shell with the folder as its only argument and its output
    // discarded; any non-zero status throws.
    const std::string cmd = generator + " " + d.string() + " > /dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("demo data failed");
    // The program is copied in as "vexton", replacing a copy left from an earlier run.
    fs::copy_file(program, d / "vexton", fs::copy_options::overwrite_existing);
    return d.string();
}

namespace {

using Clock = std::chrono::steady_clock;

// The display number Xvfb writes once it takes connections ("N\n"), read
// whole, however the read is cut or interrupted; nullopt when the server
// closed the pipe first (it gave up) or the deadline passed.
std::optional<std::string> displayNumber(int fd, Clock::time_point end, std::string& why) {
    std::string got;
    while (got.find('\n') == std::string::npos) {
        // The time left is recomputed on each pass and poll waits at most one second at a time, so
        // neither a signal nor a slow server carries the wait past the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left <= 0ms) {
            why = "no display number within the deadline";
            return std::nullopt;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            why = std::string("poll: ") + std::strerror(errno);
            return std::nullopt;
        }
        // A timeout or EINTR only loops back to the deadline check.
        if (ready <= 0) continue;
        char buf[64];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            why = std::string("read: ") + std::strerror(errno);
            return std::nullopt;
        }
        // End of file means every holder of the write end has closed it; here that is the server
        // exiting.
        if (n == 0) {
            why = "the server ended before it named its display";
            return std::nullopt;
        }
        got.append(buf, size_t(n));
    }
    // Anything from the first newline on is dropped: "12" followed by a newline gives "12". An
    // empty line, or one with any non-digit, is refused.
    got.erase(got.find('\n'));
    if (got.empty() || got.find_first_not_of("0123456789") != std::string::npos) {
        why = "the server wrote \"" + got + "\" for its display";
        return std::nullopt;
    }
    return got;
}

// The last lines a server wrote to its log, for a failure's message.
std::string tailOf(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing log reads as empty. Past 600 characters only the last 600 are kept, with a leading
    // "..." added.
    if (text.size() > 600) text = "..." + text.substr(text.size() - 600);
    return text;
}

} // namespace

XServer::XServer(int width, int height) : width_(width), height_(height) {
    // Xvfb takes a free display itself (-displayfd), so no number is guessed;
    // on a loaded machine, with other servers coming and going, one may still
    // end early or be slow: start another, waiting longer each time.
    std::string why;
    // Pauses run 250 ms, 500 ms, 1 s, 2 s, 4 s and then 8 s each. There are at most 12 tries, and
    // no try starts if its pause would end past the four-minute limit.
    auto pause = 250ms;
    const auto end = Clock::now() + 4min;
    for (int attempt = 1;; ++attempt) {
        if (start(why)) return;
        // The log is read before stop(), because stop() deletes it.
        const std::string log = tailOf(log_);
        stop();
        if (attempt == 12 || Clock::now() + pause > end)
            throw std::runtime_error("no X server after " + std::to_string(attempt) +
                                     " tries: " + why + (log.empty() ? "" : "\n" + log));
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::milliseconds>(pause * 2, 8s);
    }
}

bool XServer::start(std::string& why) {
    // Counts starts within this process, so each try writes its own log; the process id in the
    // name keeps forked test processes apart.
    static int started = 0;
    log_ = (std::filesystem::temp_directory_path() /
            ("vx-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++started) + ".log"))
               .string();
    int fds[2];
    // Close-on-exec keeps the read end out of the server. The child clears the flag on the write
    // end alone, the one Xvfb is told to write to.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Only the write end goes to the server; it ends with the test.
        fcntl(fds[1], F_SETFD, 0);
        // The server gets SIGTERM when the test process dies. The getppid check covers a parent
        // that died before this request took effect.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(126);
        const int logFd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The server's standard error goes to the log, which tailOf quotes when every try fails.
        if (logFd >= 0) dup2(logFd, 2);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Exits with status 127 when Xvfb cannot be run; the parent then sees end of file on the
        // pipe.
        _exit(127);
    }
    // The parent's copy of the write end is closed at once, so only the server holds it and the
    // server's exit shows as end of file in displayNumber.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        why = "fork failed";
        return false;
    }
    const std::optional<std::string> number = displayNumber(fds[0], Clock::now() + 90s, why);
    close(fds[0]);
    if (!number) return false;
    name_ = ":" + *number;
    // Reaps the server without blocking. Setting pid_ to -1 keeps stop() from signalling or
    // waiting on a process already reaped.
    auto ended = [&] {
        if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
        pid_ = -1;
        why = "the server of " + name_ + " ended";
        return true;
    };
    // It takes connections once it has named its display; a loaded machine
    // may still keep the first one waiting.
    Display* d = nullptr;
    // Tries to connect every 100 ms for 60 s, first checking each time whether the server has
    // exited.
    for (const auto end = Clock::now() + 60s; !d; std::this_thread::sleep_for(100ms)) {
        if (ended()) return false;
        d = XOpenDisplay(name_.c_str());
        if (!d && Clock::now() > end) {
            why = "cannot connect to " + name_;
            return false;
        }
    }
    // The display is ours while the server that named it runs. One that
    // ended is not spoken to again (the library would end the test).
    if (ended()) {
        // Only the socket is closed here; XCloseDisplay is not called.
        close(ConnectionNumber(d));
        return false;
    }
    conn_ = new Connection{d};
    // The first successful start in a process saves the previous handler; later starts leave it in
    // place.
    if (!defaultXErrors) defaultXErrors = XSetErrorHandler(ignoreGoneWindows);
    return true;
}

void XServer::stop() {
    // The connection is closed before the server is signalled.
    if (conn_) {
        XCloseDisplay(conn_->dpy);
        delete conn_;
        conn_ = nullptr;
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Retries on EINTR, so a signal such as the test's timer does not leave the server
        // unreaped.
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    // stop() also runs after a failed try, on whatever that try set up. Clearing log_ means a
    // second call leaves the file system alone.
    if (!log_.empty()) std::remove(log_.c_str());
    log_.clear();
}

XServer::~XServer() {
    stop();
}

namespace {
// Searches depth-first from w. A window matches when its title equals title, it is not except, and
// it is viewable; otherwise its children are searched in XQueryTree's order, and the first match
// ends the walk. A window that has vanished fails XQueryTree and yields 0, and ignoreGoneWindows
// drops the error.
Window search(Display* d, Window w, const std::string& title, Window except) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool hit = title == name && w != except;
        XFree(name);
        if (hit) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
        }
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = search(d, kids[i], title, except);
    if (kids) XFree(kids);
    return found;
}
} // namespace

Window XServer::findWindow(const std::string& title, std::chrono::milliseconds wait,
                           Window except) {
    // The search runs at least once even with a zero wait, then every 50 ms until the stretched
    // limit passes; 0 means no window was found.
    auto end = std::chrono::steady_clock::now() + patient(wait);
    do {
        if (Window w = search(conn_->dpy, DefaultRootWindow(conn_->dpy), title, except)) return w;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

std::vector<std::vector<int>> XServer::popups() {
    std::vector<std::vector<int>> out;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    // Only direct children of the root are examined, so their x and y are already screen
    // positions.
    if (!XQueryTree(conn_->dpy, DefaultRootWindow(conn_->dpy), &root, &parent, &kids, &n))
        return out;
    // XQueryTree lists children from bottom to top, so walking backwards gives the topmost first.
    // Windows whose attributes cannot be read are skipped.
    for (unsigned i = n; i-- > 0;) {
        XWindowAttributes a;
        if (XGetWindowAttributes(conn_->dpy, kids[i], &a) && a.map_state == IsViewable &&
            a.override_redirect)
            out.push_back({a.x, a.y, a.width, a.height});
    }
    if (kids) XFree(kids);
    return out;
}

void XServer::origin(Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a;
    XGetWindowAttributes(conn_->dpy, w, &a);
    Window child;
    // The point 0,0 of w, translated into root coordinates, is its top-left corner on the screen;
    // the size comes from its attributes.
    XTranslateCoordinates(conn_->dpy, w, DefaultRootWindow(conn_->dpy), 0, 0, &x, &y, &child);
    width = a.width;
    height = a.height;
}

std::vector<uint32_t> XServer::grab(int x, int y, int width, int height) {
    XImage* img =
        XGetImage(conn_->dpy, DefaultRootWindow(conn_->dpy), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) throw std::runtime_error("XGetImage failed");
    // Pixels are stored row by row: in a grab 10 wide, pixel (2, 1) lands at index 12. The mask
    // keeps the low 24 bits of each pixel.
    std::vector<uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            px[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] =
                static_cast<uint32_t>(XGetPixel(img, i, j) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
}

void XServer::click(int x, int y, int button) {
    // Each step is synced and followed by a pause, so the program handles the pointer's arrival
    // before the press and the press before the release.
    XTestFakeMotionEvent(conn_->dpy, -1, x, y, CurrentTime);
    XSync(conn_->dpy, False);
    std::this_thread::sleep_for(80ms);
    XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), True, CurrentTime);
    XSync(conn_->dpy, False);
    std::this_thread::sleep_for(40ms);
    XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), False, CurrentTime);
    XSync(conn_->dpy, False);
}

void XServer::moveTo(int x, int y) {
    XTestFakeMotionEvent(conn_->dpy, -1, x, y, CurrentTime);
    XSync(conn_->dpy, False);
    std::this_thread::sleep_for(80ms);
}

void XServer::clickHere(int button) {
    // There is no sync and no pause: both events are only flushed, so the program may see them
    // together.
    XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(conn_->dpy);
}

void XServer::key(const std::string& keysym) {
    // An unknown name gives no keysym and so keycode 0, which throws before any event is sent.
    const KeyCode code = XKeysymToKeycode(conn_->dpy, XStringToKeysym(keysym.c_str()));
    if (!code) throw std::runtime_error("no key " + keysym);
    XTestFakeKeyEvent(conn_->dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(conn_->dpy, code, False, CurrentTime);
    XFlush(conn_->dpy);
}

void XServer::doubleClick(int x, int y) {
    XTestFakeMotionEvent(conn_->dpy, -1, x, y, CurrentTime);
    XSync(conn_->dpy, False);
    std::this_thread::sleep_for(80ms);
    // Each press lasts 20 ms and the two clicks are 40 ms apart, with the server synced in
    // between.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(conn_->dpy, 1, True, CurrentTime);
        XSync(conn_->dpy, False);
        std::this_thread::sleep_for(20ms);
        XTestFakeButtonEvent(conn_->dpy, 1, False, CurrentTime);
        XSync(conn_->dpy, False);
        std::this_thread::sleep_for(40ms);
    }
}

void XServer::wheel(int x, int y, int button, int notches, bool ctrl) {
    XTestFakeMotionEvent(conn_->dpy, -1, x, y, CurrentTime);
    // When Ctrl is asked for but Control_L has no keycode, the wheel turns without Ctrl.
    const KeyCode control = ctrl ? XKeysymToKeycode(conn_->dpy, XK_Control_L) : 0;
    if (control) XTestFakeKeyEvent(conn_->dpy, control, True, CurrentTime);
    XSync(conn_->dpy, False);
    std::this_thread::sleep_for(80ms);
    // Each notch is a press and release of the wheel button, synced and 30 ms apart; Ctrl is held
    // across all of them.
    for (int i = 0; i < notches; ++i) {
        XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(conn_->dpy, static_cast<unsigned>(button), False, CurrentTime);
        XSync(conn_->dpy, False);
        std::this_thread::sleep_for(30ms);
    }
    if (control) XTestFakeKeyEvent(conn_->dpy, control, False, CurrentTime);
    XSync(conn_->dpy, False);
}

std::map<std::string, std::string> ownHome(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::path(folder) / "home";
    std::map<std::string, std::string> env = {
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_DATA_HOME", (home / ".local" / "share").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_RUNTIME_DIR", (home / "run").string()},
        // No session bus: nothing the program asks of one is done outside.
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
        {"GSETTINGS_BACKEND", "memory"},
        {"GIO_USE_VFS", "local"},
    };
    // Making the XDG folders also makes home itself, since they lie inside it.
    for (const char* key : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        fs::create_directories(env[key]);
    fs::create_directories(env["XDG_RUNTIME_DIR"]);
    // The runtime folder gets owner-only access, replacing any other permissions, as the XDG base
    // directory rules require of it.
    fs::permissions(env["XDG_RUNTIME_DIR"], fs::perms::owner_all, fs::perm_options::replace);
    return env;
}

Program::Program(const std::string& exe, const std::string& folder, const std::string& display,
                 const std::string& stateFile, const std::string& gtkStateFile,
                 const std::map<std::string, std::string>& env) {
    // The home is prepared in the parent, so a failure to make its folders throws in the test
    // rather than in the child.
    const std::map<std::string, std::string> home = ownHome(folder);
    pid_ = fork();
    if (pid_ == 0) {
        // A child that cannot enter the folder exits with 126; one whose exec fails exits with
        // 127, which wait() then returns.
        if (chdir(folder.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : home) setenv(name.c_str(), value.c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("VX_HEADLESS");
        setenv("VX_STATE_FILE", stateFile.c_str(), 1);
        if (gtkStateFile.empty())
            unsetenv("VX_GTK_STATE_FILE");
        else
            setenv("VX_GTK_STATE_FILE", gtkStateFile.c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        // The caller's variables are set last, so they override any set above.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

bool Program::running() {
    if (pid_ <= 0) return false;
    int st;
    // Reaps the program the first time it is seen to have ended and keeps its exit code, or -1
    // when a signal ended it. Afterwards pid_ is -1 and every call returns false. A failed fork
    // leaves a negative pid_, which also reads as not running.
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        pid_ = -1;
        return false;
    }
    return true;
}

// Returns the status once running() sees the exit. It returns -1 both when the stretched limit
// passes and when a signal ended the program.
int Program::wait(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + patient(limit);
    while (running()) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(50ms);
    }
    return status_;
}

Program::~Program() {
    if (running()) {
        // A program still running is killed outright and reaped, so no test leaves one behind.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::map<std::string, std::string> readState(const std::string& path) {
    std::map<std::string, std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        // Each line is split at its first '=', so a value may contain more of them. A later line
        // with the same key replaces the earlier one; lines without '=' and a missing file add
        // nothing.
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

bool waitForState(const std::string& path, const std::string& key, const std::string& value,
                  std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + patient(limit);
    do {
        auto s = readState(path);
        auto it = s.find(key);
        // An empty value accepts the key with any value. The file is read afresh on every pass, at
        // least once.
        if (it != s.end() && (value.empty() || it->second == value)) return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::string clipboardText(const std::string& display) {
    // A program that owns the clipboard but does not answer must not hang the test.
    const std::string cmd =
        "DISPLAY=" + display + " timeout 5 xclip -o -selection clipboard 2> /dev/null";
    std::string out;
    // When popen fails the text is empty, the same as when no one offers a clipboard.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + patient(limit);
    // done is checked before the deadline, so it is called at least once, then every 100 ms.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

void writePng(const std::string& path, const std::vector<uint32_t>& px, int w, int h) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    guchar* d = gdk_pixbuf_get_pixels(pb);
    // Rows are rowstride bytes apart, which may be more than three bytes per pixel times w, so
    // each row is addressed through it.
    const int rs = gdk_pixbuf_get_rowstride(pb);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            uint32_t p =
                px[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
            guchar* q = d + j * rs + i * 3;
            // Red comes from bits 16 to 23 of the 0xRRGGBB value, green from bits 8 to 15, and
            // blue from the lowest byte.
            q[0] = static_cast<guchar>(p >> 16);
            q[1] = static_cast<guchar>(p >> 8);
            q[2] = static_cast<guchar>(p);
        }
    gdk_pixbuf_save(pb, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pb);
}

size_t distinctColours(const std::vector<uint32_t>& px) {
    std::set<uint32_t> s(px.begin(), px.end());
    return s.size();
}

} // namespace e2e
