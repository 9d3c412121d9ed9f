// The main window's goals as a user feels them: the real program under Xvfb
// with its GTK peers, driven with real X events. Each figure runs from the
// event sent until neither the program nor the X server has used CPU for a
// while (their threads' run times, /proc/<pid>/task/*/schedstat), in a
// program that writes no state file; the figure from the event to the paint
// the program's state file records is shown beside it (a "statefile_ms"
// counter), measured in a program that writes one. Every floor is sampled
// beside its figure, one floor sample before each timed event, and each
// figure is judged against the floor samples taken beside it: "Load this
// map" against decoding the same JPEG (the first load of a fresh process
// against a decode into fresh memory in a fresh process of its own; later
// loads of other maps against a decode into a reused buffer), a zoom-bar
// step and a list click (on map 3, 512 landmarks), warm and as the first of
// a fresh process, against a plain copy of the 48 MB map raster (the fastest
// of eight back to back); the editor's start and first load against an image
// viewer (feh, when it is installed) started on the same picture; the
// resident size after 5 and 10 loads against the program's before any load
// plus two map rasters. A figure is the median of all its timed events (the
// 90th percentile is printed beside).
#include "floors.h"
#include "jpeg_floor.h"
#include "program_session.h"
#include "xsession.h"

#include "demodata.h"
#include "mapeditor/lmtext.h"
#include "support/fileio.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using namespace vxbench;

namespace {

// The program started afresh, its window shown.
class Running : public RunningProgram {
public:
    using RunningProgram::RunningProgram;
    // Where the controls the figures use are on the screen, as a program
    // with a state file showed them (set once, before any figure).
    struct Layout {
        std::pair<int, int> loadpic, mapchoice, zoombar, list;
    };
    static Layout& layout() {
        static Layout l;
        return l;
    }
    // The middle of a control on the screen.
    std::pair<int, int> centre(const std::string& name) const {
        int cx = 0, cy = 0, w = 0, h = 0;
        std::istringstream(now().at("Form1." + name + ".bounds")) >> cx >> cy >> w >> h;
        return {wx + cx + w / 2, wy + cy + h / 2};
    }
    std::pair<int, int> topLeft(const std::string& name) const {
        int cx = 0, cy = 0;
        std::istringstream(now().at("Form1." + name + ".bounds")) >> cx >> cy;
        return {wx + cx, wy + cy};
    }
    // Waits until nothing has run or painted the map for a while.
    void quiet() const { RunningProgram::quiet("Form1.Image1"); }
    // Milliseconds from send() to the end of its handler and the map's
    // repaint; a negative value when that did not come within 10 s.
    double timed(const std::function<void()>& send) const { return toPaint("Form1.Image1", send); }
    double load() const {
        const auto [lx, ly] = centre("loadpic");
        x.moveTo(lx, ly);
        return timed([&] { x.clickHere(); });
    }
    // The picture a load of map k reads: under the template folder, else here.
    fs::path mapPicture(size_t k) const {
        const fs::path inTemplate =
            session().dir / now().at("Form1.LMtemplate.Text") / vx::mapfiles.at(k);
        return fs::exists(inTemplate) ? inTemplate : session().dir / vx::mapfiles.at(k);
    }
    // The picture a load of the map chosen reads.
    fs::path mapPicture() const {
        return mapPicture(static_cast<size_t>(num(now(), "Form1.mapchoice.ItemIndex")));
    }
};

// Chooses map k in the map box with its keys (the box's index is tracked by
// the caller, from the 4 the window starts with).
void chooseMap(const Running& r, int& current, int k) {
    if (current == k) return;
    const auto [mx, my] = Running::layout().mapchoice;
    r.x.click(mx, my); // opens the box's list; Escape closes it, the box keeps the focus
    r.settled([&] { r.x.key("Escape"); });
    for (; current != k; current += k > current ? 1 : -1)
        r.settled([&] { r.x.key(k > current ? "Down" : "Up"); });
}

// Map 3 (512 landmarks) loaded, in a program with a state file or in one
// without: the warm figures. One program at a time shows on the screen.
std::unique_ptr<Running>& current() {
    static std::unique_ptr<Running> p;
    return p;
}
Running& loaded(bool withState) {
    std::unique_ptr<Running>& p = current();
    if (p && p->withState() == withState) return *p;
    p.reset();
    p = std::make_unique<Running>(withState);
    int map = 4;
    chooseMap(*p, map, 3);
    if (withState && num(p->now(), "Form1.mapchoice.ItemIndex") != 3)
        throw std::runtime_error("map 3 was not chosen");
    const auto [lx, ly] = Running::layout().loadpic;
    p->x.moveTo(lx, ly);
    if (p->settled([&] { p->x.clickHere(); }) < 0) throw std::runtime_error("the map did not load");
    if (withState && num(p->now(), "Form1.lmpicklist.Count") != 512)
        throw std::runtime_error("map 3 did not load its 512 landmarks");
    return *p;
}

// One timed event of the figure `name`: the iteration's time, and one of the
// events the figure's median is taken over.
void report(benchmark::State& st, const std::string& name, double ms) {
    if (ms < 0) st.SkipWithError("no repaint after the event");
    st.SetIterationTime(std::max(ms, 0.0) / 1000);
    if (ms >= 0) eventSamples()[name].push_back(ms);
}

// The five map pictures' bytes, as the loads read them.
const std::vector<std::string>& mapBytes() {
    static const std::vector<std::string> bytes = [] {
        Running probe;
        std::vector<std::string> out;
        for (size_t k = 0; k < vx::mapfiles.size(); ++k)
            out.push_back(vx::readFileBytes(probe.mapPicture(k).string()));
        return out;
    }();
    return bytes;
}

// A floor sample beside the figure `name`.
void beside(const std::string& name, double ms) {
    if (ms >= 0) eventSamples()[name + ".floor"].push_back(ms);
}

// One plain copy of the 48 MB map raster, in milliseconds: the best of eight
// copies back to back between buffers faulted in at the first sample. The
// first copy from idle takes two to ten times as long as the next ones (the
// processor waking up to speed, caches and page tables refilled after the
// program's event), which no program copying the raster pays each time.
double copyFloorMs() {
    const size_t n = 4000u * 3000u * 4u;
    static const std::unique_ptr<uint8_t[]> a = [n] {
        std::unique_ptr<uint8_t[]> p(new uint8_t[n]);
        std::memset(p.get(), 1, n);
        return p;
    }();
    static const std::unique_ptr<uint8_t[]> b = [n] {
        std::unique_ptr<uint8_t[]> p(new uint8_t[n]);
        std::memset(p.get(), 2, n);
        return p;
    }();
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 8; ++i) {
        const auto t0 = Clock::now();
        std::memcpy(b.get(), a.get(), n);
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// The first load's floor: a process of its own reads the picture a fresh
// program's first load reads and decodes it into fresh memory of the kind the
// program's pictures get (first_load_floor.cpp), timing itself.
double firstLoadFloorMs(const fs::path& picture) {
    const std::string command =
        std::string(VX_FIRST_LOAD_FLOOR_EXE) + " '" + picture.string() + "'";
    FILE* out = popen(command.c_str(), "r");
    double ms = -1;
    if (!out || std::fscanf(out, "%lf", &ms) != 1) ms = -1;
    if (out && pclose(out) != 0) ms = -1;
    return ms;
}

// The later loads' floor: map k decoded into one buffer kept for all.
double decodeFloorMs(size_t k) {
    const std::vector<std::string>& maps = mapBytes();
    static const auto out = vxbench::decodeJpegFresh(maps[0], vxbench::decodedBytes(maps[0]));
    if (vxbench::decodedBytes(maps[k]) > out->length) return -1;
    int w = 0, h = 0;
    const auto t0 = Clock::now();
    vxbench::decodeJpegInto(maps[k], out->get(), w, h);
    benchmark::DoNotOptimize(out->get());
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Each repetition starts a fresh process and times its first load.
void BM_FirstLoadFreshProcess(benchmark::State& st) {
    current().reset();
    static const fs::path picture = [] { return Running().mapPicture(); }();
    for (auto _ : st) {
        if (st.error_occurred()) break;
        st.PauseTiming();
        beside("BM_FirstLoadFreshProcess", firstLoadFloorMs(picture));
        Running fresh(false);
        const auto [lx, ly] = Running::layout().loadpic;
        fresh.x.moveTo(lx, ly);
        st.ResumeTiming();
        report(st, "BM_FirstLoadFreshProcess", fresh.settled([&] { fresh.x.clickHere(); }));
    }
}

void BM_FirstLoadFreshProcessStateFile(benchmark::State& st) {
    current().reset();
    for (auto _ : st) {
        if (st.error_occurred()) break;
        st.PauseTiming();
        Running fresh;
        st.ResumeTiming();
        report(st, "BM_FirstLoadFreshProcessStateFile", fresh.load());
    }
}

// The image viewer the editor's start is held against, where it is installed.
std::string fehPath() {
    static const std::string path = [] {
        for (const char* d : {"/usr/bin/feh", "/usr/local/bin/feh"})
            if (fs::exists(d)) return std::string(d);
        return std::string();
    }();
    return path;
}

// feh started on the picture, timed until it and the X server settle; it is
// ended after.
double fehStartMs(const fs::path& picture) {
    pid_t pid = -1;
    const double ms = startSettled(session().x.pid(), [&] {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", session().x.name().c_str(), 1);
            execl(fehPath().c_str(), "feh", picture.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return int(pid);
    });
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return ms;
}

// The editor started and its first map loaded, as a user waits for both:
// from the start until it settles, and from the click on "Load this map"
// until it settles again; beside each, feh started on the same picture.
void BM_StartAndFirstLoad(benchmark::State& st) {
    current().reset();
    static const fs::path picture = [] { return Running().mapPicture(); }();
    for (auto _ : st) {
        if (st.error_occurred()) break;
        st.PauseTiming();
        if (!fehPath().empty()) beside("BM_StartAndFirstLoad", fehStartMs(picture));
        double start = -1;
        Running fresh(false, false, &start);
        const auto [lx, ly] = Running::layout().loadpic;
        fresh.x.moveTo(lx, ly);
        const double load = fresh.settled([&] { fresh.x.clickHere(); });
        st.ResumeTiming();
        report(st, "BM_StartAndFirstLoad", start < 0 || load < 0 ? -1 : start + load);
    }
}

// The first zoom step and the first list click of a fresh process, each
// after its first load (of map 3, 512 landmarks): a click on the zoom bar
// (which moves it) and a click on the list's second or third row.
void firstUse(benchmark::State& st, const std::string& name, const std::pair<int, int>& at) {
    current().reset();
    for (auto _ : st) {
        if (st.error_occurred()) break;
        st.PauseTiming();
        Running fresh(false);
        int map = 4;
        chooseMap(fresh, map, 3);
        const auto [lx, ly] = Running::layout().loadpic;
        fresh.x.moveTo(lx, ly);
        fresh.settled([&] { fresh.x.clickHere(); });
        fresh.x.moveTo(at.first, at.second);
        beside(name, copyFloorMs());
        st.ResumeTiming();
        report(st, name, fresh.settled([&] { fresh.x.clickHere(); }));
    }
}
void BM_FirstZoomStepFreshProcess(benchmark::State& st) {
    firstUse(st, "BM_FirstZoomStepFreshProcess", Running::layout().zoombar);
}
void BM_FirstListClickFreshProcess(benchmark::State& st) {
    const auto [lx, ly] = Running::layout().list;
    firstUse(st, "BM_FirstListClickFreshProcess", {lx + 40, ly + 60});
}

// Loads of the other maps in turn (0 to 4 and back), each chosen untimed.
void laterLoads(benchmark::State& st, bool withState) {
    Running& r = loaded(withState);
    static int map[2] = {3, 3};
    int& at = map[withState ? 1 : 0];
    int step = at == 4 ? -1 : 1;
    const auto [lx, ly] = Running::layout().loadpic;
    for (auto _ : st) {
        st.PauseTiming();
        if (at + step < 0 || at + step > 4) step = -step;
        chooseMap(r, at, at + step);
        r.x.moveTo(lx, ly);
        if (!withState) beside("BM_LaterLoad", decodeFloorMs(size_t(at)));
        st.ResumeTiming();
        report(st, withState ? "BM_LaterLoadStateFile" : "BM_LaterLoad",
               withState ? r.load() : r.settled([&] { r.x.clickHere(); }));
    }
    // Map 3 again for the figures after this one.
    chooseMap(r, at, 3);
    r.x.moveTo(lx, ly);
    r.settled([&] { r.x.clickHere(); });
}
void BM_LaterLoad(benchmark::State& st) {
    laterLoads(st, false);
}
void BM_LaterLoadStateFile(benchmark::State& st) {
    laterLoads(st, true);
}

// The keys that took the zoom bar to each position, in the program with a
// state file; the program without one gets the same keys.
std::map<long long, std::vector<std::string>>& zoomKeys() {
    static std::map<long long, std::vector<std::string>> k;
    return k;
}

// Timed steps one line up and back, each press timed by press(key), ending
// where they started.
void stepsUpAndBack(benchmark::State& st, const std::string& name, const std::string& up,
                    const std::function<double(const std::string&)>& press) {
    const std::string down = up == "Up" ? "Down" : "Up";
    bool away = false;
    for (auto _ : st) {
        beside(name, copyFloorMs());
        report(st, name, press(away ? down : up));
        away = !away;
    }
    if (away) press(down);
}

// Steps the zoom bar with its keys: to the position untimed, then timed
// steps one line up and back, so every step starts at or next to it.
void BM_ZoomBarStepStateFile(benchmark::State& st) {
    Running& r = loaded(true);
    const auto target = static_cast<long long>(st.range(0));
    std::vector<std::string>& sent = zoomKeys()[target];
    sent.clear();
    auto send = [&](const std::string& key) {
        sent.push_back(key);
        r.timed([&] { r.x.key(key); });
    };
    const auto [bx, by] = Running::layout().zoombar;
    r.x.click(bx, by); // the bar takes the focus (and may move a page)
    r.quiet();
    auto pos = [&] { return num(r.now(), "Form1.zoombar.Position"); };
    const long long p0 = pos();
    send("Up");
    const std::string up = pos() > p0 ? "Up" : "Down", down = up == "Up" ? "Down" : "Up";
    for (int guard = 0; pos() != target && guard < 60; ++guard) {
        const long long was = pos(), d = target - was;
        const bool page = d >= 1000 || d <= -1000;
        send(page ? (d > 0 ? "Page_" + up : "Page_" + down) : d > 0 ? up : down);
        // A key that moves nothing, or a page key that moves the other way, ends it.
        if (pos() == was || std::abs(target - pos()) > std::abs(d)) break;
    }
    // The bar's minimum is the scroll box's width: a smaller target is measured
    // at the minimum, and the position used is reported.
    if (std::abs(pos() - target) > 100) st.SkipWithError("the zoom bar did not reach its position");
    st.counters["position"] = double(pos());
    sent.push_back(up);
    stepsUpAndBack(st, "BM_ZoomBarStepStateFile/" + std::to_string(target), up,
                   [&](const std::string& key) { return r.timed([&] { r.x.key(key); }); });
}

void BM_ZoomBarStep(benchmark::State& st) {
    Running& r = loaded(false);
    const std::vector<std::string>& keys = zoomKeys()[st.range(0)];
    if (keys.size() < 2) {
        st.SkipWithError("no keys from the program with a state file");
        return;
    }
    const auto [bx, by] = Running::layout().zoombar;
    r.x.click(bx, by);
    for (size_t i = 0; i + 1 < keys.size(); ++i) r.settled([&] { r.x.key(keys[i]); });
    stepsUpAndBack(st, "BM_ZoomBarStep/" + std::to_string(st.range(0)), keys.back(),
                   [&](const std::string& key) { return r.settled([&] { r.x.key(key); }); });
}

// Alternates between two rows of the landmark list, each click on the row
// that is not selected. The rows' height comes from the theme's font, so the
// rows are two points well apart (near the top, and 60 pixels down, which is
// row 1 or 2 for rows of 20 to 59 pixels), checked in the program with a
// state file.
void listClicks(benchmark::State& st, bool withState) {
    Running& r = loaded(withState);
    const auto [lx, ly] = Running::layout().list;
    const int ys[2] = {ly + 8, ly + 60};
    auto row = [&] { return num(r.now(), "Form1.lmpicklist.ItemIndex"); };
    long long rows[2] = {-1, -1};
    for (int k : {1, 0}) {
        r.x.moveTo(lx + 40, ys[k]);
        if (withState) {
            r.timed([&] { r.x.clickHere(); });
            rows[k] = row();
        } else {
            r.settled([&] { r.x.clickHere(); });
        }
    }
    if (withState && (rows[0] != 0 || rows[1] <= 0)) {
        st.SkipWithError("the list's rows are not where they were looked for");
        return;
    }
    int k = 0; // the top row is selected
    for (auto _ : st) {
        st.PauseTiming();
        k = 1 - k;
        r.x.moveTo(lx + 40, ys[k]);
        if (!withState) beside("BM_ListClick", copyFloorMs());
        st.ResumeTiming();
        const double ms =
            withState ? r.timed([&] { r.x.clickHere(); }) : r.settled([&] { r.x.clickHere(); });
        if (withState && row() != rows[k]) {
            st.SkipWithError("no new row");
            break;
        }
        report(st, withState ? "BM_ListClickStateFile" : "BM_ListClick", ms);
    }
}
void BM_ListClick(benchmark::State& st) {
    listClicks(st, false);
}
void BM_ListClickStateFile(benchmark::State& st) {
    listClicks(st, true);
}

void repeated(benchmark::internal::Benchmark* b, int iterations, int repetitions) {
    b->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly();
}

BENCHMARK(BM_FirstLoadFreshProcess)->Apply([](auto* b) { repeated(b, 1, 9); });
BENCHMARK(BM_StartAndFirstLoad)->Apply([](auto* b) { repeated(b, 1, 9); });
BENCHMARK(BM_FirstLoadFreshProcessStateFile)->Apply([](auto* b) { repeated(b, 1, 3); });
// The program with a state file first: its figures give the keys and rows.
BENCHMARK(BM_LaterLoadStateFile)->Apply([](auto* b) { repeated(b, 3, 3); });
BENCHMARK(BM_ZoomBarStepStateFile)->Arg(1500)->Arg(7900)->Apply([](auto* b) { repeated(b, 6, 3); });
BENCHMARK(BM_ListClickStateFile)->Apply([](auto* b) { repeated(b, 6, 3); });
BENCHMARK(BM_LaterLoad)->Apply([](auto* b) { repeated(b, 3, 5); });
BENCHMARK(BM_ZoomBarStep)->Arg(1500)->Arg(7900)->Apply([](auto* b) { repeated(b, 6, 5); });
BENCHMARK(BM_ListClick)->Apply([](auto* b) { repeated(b, 6, 5); });
BENCHMARK(BM_FirstZoomStepFreshProcess)->Apply([](auto* b) { repeated(b, 1, 9); });
BENCHMARK(BM_FirstListClickFreshProcess)->Apply([](auto* b) { repeated(b, 1, 9); });

// Resident size of a fresh program (no state file) before any load and after
// 5 and 10 loads of the maps in turn: at most its size before the first
// load plus two map rasters (the picture and its clean copy) and 24 MB.
int residentGoal() {
    current().reset();
    Running r(false);
    const long base = r.residentKb();
    const auto [lx, ly] = Running::layout().loadpic;
    long after[2] = {0, 0};
    int map = 4;
    for (int i = 1; i <= 10; ++i) {
        chooseMap(r, map, (i * 2) % 5);
        r.x.moveTo(lx, ly);
        r.settled([&] { r.x.clickHere(); });
        if (i == 5) after[0] = r.residentKb();
        if (i == 10) after[1] = r.residentKb();
    }
    const long limit = base + 2 * (4000L * 3000 * 4 / 1024) + 24 * 1024;
    const bool ok = after[0] <= limit && after[1] <= limit;
    std::printf("resident (VmRSS): before any load %ld kB, after 5 loads %ld kB, after 10 loads "
                "%ld kB (max %ld) %s\n",
                base, after[0], after[1], limit, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    {
        const Running probe;
        Running::layout() = {probe.centre("loadpic"), probe.centre("mapchoice"),
                             probe.centre("zoombar"), probe.topLeft("lmpicklist")};
    }
    mapBytes(); // read before any figure, by a program of its own
    std::vector<Goal> goals = {
        {"BM_FirstLoadFreshProcess", "BM_FirstLoadFreshProcess.floor", 2.0,
         "first load / decode, both in a fresh process"},
        {"BM_LaterLoad", "BM_LaterLoad.floor", 2.0,
         "later load, other maps / decode, reused buffer"},
        {"BM_ZoomBarStep/1500", "BM_ZoomBarStep/1500.floor", 2.0,
         "zoom-bar step at 1500 / 48 MB copy"},
        {"BM_ZoomBarStep/7900", "BM_ZoomBarStep/7900.floor", 2.0,
         "zoom-bar step at 7900 / 48 MB copy"},
        {"BM_ListClick", "BM_ListClick.floor", 2.0, "list click, map 3 / 48 MB copy"},
        {"BM_FirstZoomStepFreshProcess", "BM_FirstZoomStepFreshProcess.floor", 2.0,
         "first zoom step, fresh process / 48 MB copy"},
        {"BM_FirstListClickFreshProcess", "BM_FirstListClickFreshProcess.floor", 2.0,
         "first list click, fresh process / 48 MB copy"}};
    if (fehPath().empty())
        std::printf("feh is not installed: no figure of the start against an image viewer\n");
    else
        goals.push_back({"BM_StartAndFirstLoad", "BM_StartAndFirstLoad.floor", 1.2,
                         "start + first load / feh showing the picture"});
    const int timing = vxbench::runWithGoals(argc, argv, goals);
    current().reset();
    return timing | residentGoal();
}
