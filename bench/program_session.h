// What the benchmarks of the real program share: one X server of the size
// the windows are laid out for, one demo folder with a copy of the program,
// its state files, and the timing of an event by CPU use: from the event sent
// until neither the program nor the X server has run for a while (their
// threads' run times, /proc/<pid>/task/*/schedstat).
#pragma once

#include "xsession.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vxbench {

// One X server of the size the window is laid out for, one demo folder, and
// a folder for the state files. The state file is how the figures see the
// program: kept in memory where it can be, so a rename over it does not start
// a disk write inside every timed step.
struct Session {
    e2e::XServer x{1366, 768};
    std::filesystem::path dir, stateDir;
    Session();
    ~Session();
};

Session& session();

using State = std::map<std::string, std::string>;

// A number of the state file, -1 when it is not there.
long long num(const State& s, const std::string& key);

// CPU time of every thread of a process so far, in nanoseconds.
long long cpuNs(int pid);

// Waits until both processes stay idle for `calm`; returns their CPU time
// then (cpuNs of both, summed).
long long untilIdle(int a, int b, std::chrono::milliseconds calm);
// Milliseconds from send() to the last CPU use of either process before
// both stay idle for `calm`; a negative value when they do not settle in 10 s.
double untilSettled(int a, int b, const std::function<void()>& send,
                    std::chrono::milliseconds calm = std::chrono::milliseconds(60));
// As untilSettled for a process that start() starts and whose id it
// returns, timed from the start.
double startSettled(int x, const std::function<int()>& start,
                    std::chrono::milliseconds calm = std::chrono::milliseconds(150));

// The program started afresh in the session's folder, its main window shown.
class RunningProgram {
public:
    // Without a state file the program writes none; its controls are then
    // found where a program with one showed them (the same layout). With
    // gtkState it also writes what its GTK widgets show (beside the state file).
    // With startMs, the start is timed (startSettled) into it.
    explicit RunningProgram(bool withState = true, bool gtkState = false,
                            double* startMs = nullptr);
    // Milliseconds from send() until the program and the X server settle.
    double settled(const std::function<void()>& send) const;
    // Until the program and the X server have been idle a while, with no
    // event sent (settled waits for the work an event starts, which nothing
    // starts here, until its limit of 10 s).
    void idle() const;
    long residentKb() const;
    State now() const;
    State gtkNow() const { return e2e::readState(state + ".gtk"); }
    // Milliseconds from send() to the end of its handler and the repaint of
    // an image control ("Form.name") as the state file records them; a
    // negative value when that did not come within 10 s.
    double toPaint(const std::string& image, const std::function<void()>& send) const;
    // Waits until nothing has run or painted that image for a while.
    void quiet(const std::string& image) const;
    bool withState() const { return !state.empty(); }

    e2e::XServer& x;
    std::string state;
    std::unique_ptr<e2e::Program> prog;
    e2e::Window win = 0;
    int wx = 0, wy = 0;
};

} // namespace vxbench
