/*
 * Drives the built program for timing. A single Session, made on the first call to session(),
 * fills a temporary folder with demo data, a copy of the program and the landmark files, picks a
 * folder for state files, and removes both when it is destroyed. The waits sum each thread's CPU
 * time from /proc and count work as done once that sum stops changing for a calm span.
 * RunningProgram starts the program on the session's X display and waits for its window. When it
 * has a state file, toPaint reads counters from it, after quiet(), to time one repaint.
 */
#include "program_session.h"

#include "demodata.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace vxbench {

Session::Session() {
    // The process id in the tag keeps runs that happen at the same time out of each other's
    // folders.
    const std::string tag = "vx-bench-program-" + std::to_string(getpid());
    dir = fs::temp_directory_path() / tag;
    vx::demo::generateDemoData(dir.string());
    fs::copy_file(VX_VEXTON_EXE, dir / "vexton", fs::copy_options::overwrite_existing);
    // With no template folder chosen (as at start) a load reads the
    // landmark files beside the program.
    for (const auto& e : fs::directory_iterator(dir / "LMdefault"))
        if (e.path().filename().string().rfind("lndmrks", 0) == 0)
            fs::copy_file(e.path(), dir / e.path().filename(),
                          fs::copy_options::overwrite_existing);
    std::error_code ec;
    // State files go under /dev/shm when it exists, else into dir; ec keeps a failed check from
    // throwing.
    stateDir = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") / tag : dir;
    fs::create_directories(stateDir);
}

Session::~Session() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing; when stateDir is dir, the second
    // call finds nothing left to remove.
    fs::remove_all(dir, ec);
    fs::remove_all(stateDir, ec);
}

Session& session() {
    static Session s;
    return s;
}

long long num(const State& s, const std::string& key) {
    auto it = s.find(key);
    // An absent key gives -1; a present value that is not a number makes stoll throw.
    return it == s.end() ? -1 : std::stoll(it->second);
}

long long cpuNs(int pid) {
    long long sum = 0;
    std::error_code ec;
    // The first field of each thread's schedstat is its time on the CPU in nanoseconds. A process
    // that has gone yields 0, and an unreadable thread adds nothing.
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(t.path() / "schedstat");
        long long ns = 0;
        if (in >> ns) sum += ns;
    }
    return sum;
}

namespace {

// Waits until cpu() stays the same for `calm`; returns its value then.
long long untilCalm(const std::function<long long()>& cpu, std::chrono::milliseconds calm) {
    long long last = cpu();
    // Every change restarts the quiet span, so with calm 300ms it returns only after 300 ms in a
    // row with no change. If the sum never stops changing, it never returns.
    for (auto quiet = Clock::now(); Clock::now() - quiet < calm;) {
        std::this_thread::sleep_for(1ms);
        if (const long long now = cpu(); now != last) {
            last = now;
            quiet = Clock::now();
        }
    }
    return last;
}

} // namespace

long long untilIdle(int a, int b, std::chrono::milliseconds calm) {
    return untilCalm([&] { return cpuNs(a) + cpuNs(b); }, calm);
}

double untilSettled(int a, int b, const std::function<void()>& send,
                    std::chrono::milliseconds calm) {
    auto both = [&] { return cpuNs(a) + cpuNs(b); };
    // Idle before the event.
    long long last = untilIdle(a, b, calm);
    // The clock starts after both processes are idle, so earlier work is not counted.
    const auto t0 = Clock::now();
    send();
    auto lastUse = t0;
    bool used = false;
    // Gives -1 when 10 s pass without a settle, including when send caused no CPU use at all.
    while (Clock::now() - t0 < 10s) {
        const auto t = Clock::now();
        if (const long long now = both(); now != last) {
            last = now;
            lastUse = t;
            used = true;
        } else if (used && t - lastUse >= calm) {
            // The result is the time to the last seen use, not counting the calm wait: use last
            // seen 12 ms after send gives 12.
            return std::chrono::duration<double, std::milli>(lastUse - t0).count();
        }
        std::this_thread::sleep_for(100us);
    }
    return -1;
}

double startSettled(int x, const std::function<int()>& start, std::chrono::milliseconds calm) {
    // Unlike untilSettled, no use is needed: a start that stays still for calm from t0 returns
    // about 0.
    untilCalm([&] { return cpuNs(x); }, calm);
    const auto t0 = Clock::now();
    const int pid = start();
    long long last = cpuNs(pid) + cpuNs(x);
    auto lastUse = t0;
    while (Clock::now() - t0 < 20s) {
        const auto t = Clock::now();
        if (const long long now = cpuNs(pid) + cpuNs(x); now != last) {
            last = now;
            lastUse = t;
        } else if (t - lastUse >= calm) {
            return std::chrono::duration<double, std::milli>(lastUse - t0).count();
        }
        std::this_thread::sleep_for(100us);
    }
    return -1;
}

RunningProgram::RunningProgram(bool withState, bool gtkState, double* startMs) : x(session().x) {
    // The window of a program that just ended goes once the X server sees it
    // end; until then it would be taken for this program's window.
    for (auto end = Clock::now() + 5s; x.findWindow("Vexton", 0ms) && Clock::now() < end;)
        std::this_thread::sleep_for(10ms);
    // The counter gives each program in this process its own state file; remove drops any left
    // from an earlier run.
    static int n = 0;
    if (withState) {
        state = (session().stateDir / ("state-" + std::to_string(++n) + ".txt")).string();
        fs::remove(state);
    }
    auto start = [&] {
        prog = std::make_unique<e2e::Program>((session().dir / "vexton").string(),
                                              session().dir.string(), x.name(), state,
                                              withState && gtkState ? state + ".gtk" : "");
        return prog->pid();
    };
    // Only the start is timed, from the call until the program and the X server go quiet.
    if (startMs)
        *startMs = startSettled(x.pid(), start);
    else
        start();
    win = x.findWindow("Vexton", 20s);
    if (!win || (withState && !e2e::waitForState(state, "Form1.visible", "1", 10s)))
        throw std::runtime_error("the window did not show");
    // With no state file to report that the window is shown, waiting until both processes are idle
    // takes its place.
    if (!withState) untilIdle(prog->pid(), x.pid(), 300ms);
    int w = 0, h = 0;
    x.origin(win, wx, wy, w, h);
}

double RunningProgram::settled(const std::function<void()>& send) const {
    return untilSettled(prog->pid(), x.pid(), send);
}

void RunningProgram::idle() const {
    untilIdle(prog->pid(), x.pid(), 60ms);
}

long RunningProgram::residentKb() const {
    std::ifstream in("/proc/" + std::to_string(prog->pid()) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

State RunningProgram::now() const {
    return e2e::readState(state);
}

double RunningProgram::toPaint(const std::string& image, const std::function<void()>& send) const {
    // Waiting first keeps counters moving from earlier events from passing for this event's paint.
    quiet(image);
    const State s0 = now();
    const long long before = num(s0, "Application.dispatched");
    const long long painted = num(s0, image + ".paints");
    const auto t0 = Clock::now();
    send();
    State s;
    while (Clock::now() - t0 < 10s) {
        s = now();
        // Scrolling paints at once, inside the handler; other changes queue
        // a paint for later.
        if (num(s, "Application.dispatched") > before && num(s, image + ".paints") > painted &&
            s[image + ".repaintPending"] == "0")
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::this_thread::sleep_for(200us);
    }
    // On timeout the counters are printed so the missing step can be seen.
    std::fprintf(stderr, "no repaint: dispatched %lld -> %lld, paints %lld -> %lld\n", before,
                 num(s, "Application.dispatched"), painted, num(s, image + ".paints"));
    return -1;
}

void RunningProgram::quiet(const std::string& image) const {
    State last = now();
    // Returns only after 300 ms in which neither counter changed, checking every 20 ms.
    for (auto calm = Clock::now(); Clock::now() - calm < 300ms;) {
        std::this_thread::sleep_for(20ms);
        State s = now();
        if (num(s, "Application.dispatched") != num(last, "Application.dispatched") ||
            num(s, image + ".paints") != num(last, image + ".paints"))
            calm = Clock::now();
        last = std::move(s);
    }
}

} // namespace vxbench
