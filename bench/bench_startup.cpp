// Start-up against the length of "lofile-list.txt": the real program under
// Xvfb, started afresh in a demo folder whose list holds 1,000, 10,000 and
// 100,000 object-file names, timed from its start until its main window is
// shown and neither it nor the X server has used CPU for a while. The floor
// is the same start-up with no list at all. Filling the object-file box must
// grow linearly with the lines: the time a line adds is printed for each
// count, and the goal is 100,000 lines within ten times the floor (about a
// second).
#include "floors.h"
#include "program_session.h"
#include "xsession.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using namespace vxbench;

namespace {

// A start-up that takes longer than this counts as failed.
constexpr auto patience = 300s;

// Writes n names of the form the list holds ("lo" + six characters + ".dat"),
// all different; n 0 removes the list.
void writeList(int n) {
    const fs::path list = session().dir / "lofile-list.txt";
    if (n == 0) {
        fs::remove(list);
        return;
    }
    std::ofstream out(list, std::ios::trunc);
    char name[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "lo%06x.dat", i);
        out << name << "\r\n";
    }
}

// Milliseconds from the program's start until its window is shown and the
// program and the X server stay idle for 200 ms; negative when the window
// did not show within the patience.
double startUp() {
    e2e::XServer& x = session().x;
    // The window of the program before goes once the X server sees it end.
    for (auto end = Clock::now() + 5s; x.findWindow("Vexton", 0ms) && Clock::now() < end;)
        std::this_thread::sleep_for(10ms);
    const auto t0 = Clock::now();
    e2e::Program prog((session().dir / "vexton").string(), session().dir.string(), x.name(), "");
    while (!x.findWindow("Vexton", 0ms))
        if (Clock::now() - t0 > patience || !prog.running()) return -1;
    long long last = cpuNs(prog.pid()) + cpuNs(x.pid());
    auto lastUse = Clock::now();
    for (;;) {
        std::this_thread::sleep_for(1ms);
        const auto t = Clock::now();
        if (const long long now = cpuNs(prog.pid()) + cpuNs(x.pid()); now != last) {
            last = now;
            lastUse = t;
        } else if (t - lastUse >= 200ms) {
            break;
        }
    }
    return std::chrono::duration<double, std::milli>(lastUse - t0).count();
}

void BM_StartUp(benchmark::State& st) {
    const int lines = int(st.range(0));
    writeList(lines);
    for (auto _ : st) {
        const double ms = startUp();
        if (ms < 0) {
            st.SkipWithError("the window did not show");
            break;
        }
        st.SetIterationTime(ms / 1000);
        eventSamples()["BM_StartUp/" + std::to_string(lines)].push_back(ms);
    }
    st.counters["lines"] = lines;
}

} // namespace

BENCHMARK(BM_StartUp)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    const int rc = runWithGoals(
        argc, argv,
        {{"BM_StartUp/100000", "BM_StartUp/0", 10.0, "start-up, 100,000 list lines / no list"}});
    // What each line costs: the same for every count when filling is linear.
    const auto& s = eventSamples();
    if (auto floor = s.find("BM_StartUp/0"); floor != s.end()) {
        const double base = quantile(floor->second, 0.5);
        std::printf("\n%-10s %12s %14s\n", "lines", "median ms", "us per line");
        for (int n : {1000, 10000, 100000}) {
            auto it = s.find("BM_StartUp/" + std::to_string(n));
            if (it == s.end()) continue;
            const double ms = quantile(it->second, 0.5);
            std::printf("%-10d %12.1f %14.2f\n", n, ms, (ms - base) * 1000 / n);
        }
    }
    writeList(0);
    return rc;
}
