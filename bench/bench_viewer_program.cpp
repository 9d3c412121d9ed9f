// The viewer's goals as a user feels them: the real program under Xvfb, its
// viewer open on an object file of 1024 objects, driven with real X events.
// Each figure runs from the event sent until neither the program nor the X
// server has used CPU for a while, in a program that writes no state file:
// the viewer's activation (the keyboard focus moved to it from the main
// window, as a window manager moves it on a click), one Ctrl + wheel notch
// over the view, a click on "Center", one pointer move with Shift held while
// an object is moved, and one pointer move with Alt held in a group move (24
// objects of the work list beside 1000 of the file). The first of each in a
// fresh program is reported apart from the repeats, against them; the figure
// from the event to the paint the program's state file records is shown
// beside them, measured in a program that writes one. A figure is the median
// of all its timed events (the 90th percentile is printed beside).
// The floor: a plain X program (viewer_floor.cpp, plain_scene.h) on an X
// server of its own, with a window of the area the view shows, that draws
// the same scene and puts it to the window on every pointer motion, timed the
// same way. It runs through the whole benchmark and is sampled beside each
// figure: before every timed event of the program, one motion of the floor,
// and each figure is judged against the floor samples taken beside it. Before
// any figure the floor's first picture is compared with what the program
// shows, pixel by pixel.
#include "floors.h"
#include "lo_objects.h"
#include "objectviewer/lotable.h" // first: another header declares lotabUndo
#include "plain_scene.h"
#include "program_session.h"
#include "xinput.h"

#include "mapeditor/lmfile.h"
#include "mapeditor/lmtext.h"
#include "objectviewer/lofile.h"
#include "objectviewer/logeometry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vxbench;
using Clock = std::chrono::steady_clock;

namespace {

// Objects of the file the view shows; the group move's file leaves room for
// the group, so 1024 are drawn in both.
constexpr int groupSize = 24;
constexpr int groupFileObjects = vx::loDrawMax - groupSize;

using Point = std::pair<int, int>;

// The rows of the landmark list (map 4, which the window starts with) whose
// object files the figures view: 1024 objects, and 1000 for the group move.
struct Rows {
    int full = 0, group = 1;
};

const vx::Tlm& landmarks() {
    static const vx::Tlm t = vx::readLandmarkFile((session().dir / "lndmrks4.mlf").string());
    return t;
}

// Writes both object files where a load from the main window reads them.
Rows& rows() {
    static Rows r = [] {
        Rows rows;
        const std::string full = vx::loFileName(0, landmarks().rec(1));
        while (vx::loFileName(0, landmarks().rec(rows.group + 1)) == full) ++rows.group;
        const auto t = std::make_unique<vx::TLOtab>();
        for (const auto& [row, count] :
             {std::pair{rows.full, vx::loDrawMax}, std::pair{rows.group, groupFileObjects}}) {
            fillBenchObjects(*t, count);
            const std::string name = vx::loFileName(0, landmarks().rec(row + 1));
            for (const fs::path& d : {session().dir, session().dir / "LMdefault"})
                vx::saveObjectFile((d / name).string(), *t);
        }
        return rows;
    }();
    return r;
}

// Where the controls the figures use are on the screen, as a program with a
// state file showed them (set once, before any figure).
struct Layout {
    Point loadpic, listTop, showloview; // the main window's
    Point rest;                         // the viewer on none of its controls
    Point view, viewAside;              // the view's middle, and 40 pixels right
    Point gocenter, objlistTop, worklistTop;
};
Layout& layout() {
    static Layout l;
    return l;
}

// The program with its viewer open on a landmark row's object file, the
// pointer still on the main window's "View Lo file".
class Viewer : public RunningProgram {
public:
    Viewer(bool withState, int landmarkRow, bool gtkState = false)
        : RunningProgram(withState, gtkState), in(x.name()), row(landmarkRow) {
        const Layout& l = layout();
        x.moveTo(l.loadpic.first, l.loadpic.second);
        settled([&] { x.clickHere(); });
        x.moveTo(l.listTop.first, l.listTop.second);
        settled([&] { x.clickHere(); });
        for (int i = 0; i < row; ++i) settled([&] { x.key("Down"); });
        x.moveTo(l.showloview.first, l.showloview.second);
        settled([&] { x.clickHere(); });
        viewer = x.findWindow("loview", 10s);
        if (!viewer) throw std::runtime_error("the viewer did not show");
        x.origin(viewer, vx0, vy0, vw, vh);
        if (withState) {
            const int want = row == rows().full ? vx::loDrawMax : groupFileObjects;
            if (!e2e::waitForState(state, "loview.objlist.Count", std::to_string(want), 10s))
                throw std::runtime_error("the viewer did not load its objects");
        }
    }
    void moveTo(Point p) const { x.moveTo(p.first, p.second); }
    void settleAt(Point p) {
        settled([&] { in.motion(p.first, p.second); });
    }
    // The item `down` rows below the first of a control's pop-up menu, by keys.
    void menuItem(Point at, int down) {
        // Away first: a hint shown where the pointer rested would take the click.
        settleAt(layout().rest);
        x.click(at.first, at.second, 3);
        std::this_thread::sleep_for(400ms);
        // Off the menu, so the pointer chooses no item.
        moveTo(layout().rest);
        for (int i = 0; i <= down; ++i) {
            x.key(i == 0 ? "Home" : "Down");
            std::this_thread::sleep_for(100ms);
        }
        settled([&] { x.key("Return"); });
    }
    // Selects the first n rows of a list: a click on the first, then Shift + Down.
    void selectRows(Point top, int n) {
        moveTo(top);
        settled([&] { x.clickHere(); });
        in.keyDown("Shift_L");
        for (int i = 1; i < n; ++i) settled([&] { x.key("Down"); });
        in.keyUp("Shift_L");
    }
    // The figure of one event: to the paint with a state file, else until
    // neither the program nor the X server uses CPU.
    double time(const std::function<void()>& send) const {
        return withState() ? toPaint("loview.loimg", send) : settled(send);
    }

    XInput in;
    const int row;
    e2e::Window viewer = 0;
    int vx0 = 0, vy0 = 0, vw = 0, vh = 0;
};

// A control's middle on the screen, from its bounds in a window at (ox, oy).
Point centreOf(const State& s, const std::string& key, int ox, int oy) {
    int cx = 0, cy = 0, w = 0, h = 0;
    std::istringstream(s.at(key + ".bounds")) >> cx >> cy >> w >> h;
    return {ox + cx + w / 2, oy + cy + h / 2};
}
// A list's first row on the screen.
Point topRowOf(const State& s, const std::string& key, int ox, int oy) {
    int cx = 0, cy = 0;
    std::istringstream(s.at(key + ".bounds")) >> cx >> cy;
    return {ox + cx + 40, oy + cy + 8};
}

// The floor's scene: the view as the program shows it once open, at the
// size the view has on this screen.
vxplain::Scene& scene() {
    static vxplain::Scene s;
    return s;
}

vxplain::Scene sceneOf(const State& s, const State& gtk, int row) {
    vxplain::Scene sc;
    sc.magPosition = int(num(s, "loview.magzoom.Position"));
    std::istringstream(s.at("loview.loimg.size")) >> sc.imgWidth >> sc.imgHeight;
    // The turn list's entries are 0, 45, ... 360.
    sc.manRot = s.at("loview.manrotlm.Checked") == "1"
                    ? 45.0 * double(num(s, "loview.rotdbg.ItemIndex"))
                    : 0.0;
    sc.rotLm = s.at("loview.rotlm.Checked") == "1";
    sc.lmRot = sc.rotLm ? double(landmarks().rec(row + 1).rota) : 0.0;
    sc.viewAngle = vx::viewAngle(sc.lmRot, sc.manRot);
    sc.left = int(num(s, "loview.loscroll.HorzPos"));
    sc.top = int(num(s, "loview.loscroll.VertPos"));
    // What the view shows: its own widget's size inside the scroll box.
    int gx = 0, gy = 0;
    std::istringstream(gtk.at("loview.loimg.geom")) >> gx >> gy >> sc.width >> sc.height;
    sc.objcorPosition = int(num(s, "loview.objcor.Position"));
    sc.selected = int(num(s, "loview.lolist.ItemIndex"));
    sc.group = groupSize;
    return sc;
}

// The floor's objects are made apart from the program's file: they must be
// the same objects.
void checkFloorObjects() {
    const auto t = std::make_unique<vx::TLOtab>();
    fillBenchObjects(*t, vx::loDrawMax);
    const std::vector<vxplain::Object> o = vxplain::benchObjects(vx::loDrawMax);
    for (int i = 0; i < vx::loDrawMax; ++i) {
        const vx::LOobject& r = t->objs[size_t(i)];
        const vxplain::Object& p = o[size_t(i)];
        if (r.loid.at(1) != p.cls || r.loid.at(2) != p.type || r.x != p.x || r.y != p.y ||
            r.rota != p.rota || (r.hide == 3) != p.hidden)
            throw std::runtime_error("the floor's object " + std::to_string(i) +
                                     " is not the file's");
    }
}

// The floor's X program on an X server of its own, its window at the top
// left of the screen, the pointer beside it until the first timed motion.
class XFloor {
public:
    XFloor() : in_(x_.name()) {
        x_.moveTo(scene().width + 10, 10);
        std::vector<std::string> a = {VX_VIEWER_FLOOR_EXE, x_.name()};
        for (std::string& w : vxplain::sceneArgs(scene())) a.push_back(std::move(w));
        a.push_back(std::to_string(vx::loDrawMax));
        std::vector<char*> argv;
        for (auto& w : a) argv.push_back(w.data());
        argv.push_back(nullptr);
        int fd[2];
        if (pipe(fd) != 0) throw std::runtime_error("no pipe for the floor");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
        posix_spawn_file_actions_addclose(&fa, fd[0]);
        const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fd[1]);
        out_ = fdopen(fd[0], "r");
        char line[16] = {};
        if (rc != 0 || !out_ || !std::fgets(line, sizeof line, out_) ||
            std::strncmp(line, "ready", 5) != 0)
            throw std::runtime_error("the floor's window did not show");
        untilIdle(pid_, x_.pid(), 200ms);
    }
    ~XFloor() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        if (out_) std::fclose(out_);
    }
    XFloor(const XFloor&) = delete;
    XFloor& operator=(const XFloor&) = delete;
    // One motion to and fro over the window, timed until it and its X server settle.
    double motion() {
        const Point p = (n_++ % 2) ? aside() : middle();
        return untilSettled(pid_, x_.pid(), [&] { in_.motion(p.first, p.second); });
    }
    // What the window shows, as 0xRRGGBB pixels.
    std::vector<uint32_t> shown() { return x_.grab(0, 0, scene().width, scene().height); }

private:
    static Point middle() { return {scene().width / 2, scene().height / 2}; }
    static Point aside() { return {scene().width / 2 + 40, scene().height / 2}; }
    e2e::XServer x_{1366, 768};
    XInput in_;
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int n_ = 0;
};

XFloor& xfloor() {
    static XFloor f;
    return f;
}

// The layout and the floor's scene, from a program with a state file; the
// floor started, and its picture compared with the program's.
void probe() {
    rows();
    checkFloorObjects();
    {
        const RunningProgram main;
        const State s = main.now();
        layout().loadpic = centreOf(s, "Form1.loadpic", main.wx, main.wy);
        layout().listTop = topRowOf(s, "Form1.lmpicklist", main.wx, main.wy);
        layout().showloview = centreOf(s, "Form1.showloview", main.wx, main.wy);
    }
    Viewer v(true, rows().full, true);
    Layout& l = layout();
    l.rest = {v.vx0 + 5, v.vy0 + 5};
    v.moveTo(l.rest);
    v.idle();
    // The GTK widgets' state is written a few times a second.
    if (!e2e::waitUntil([&] { return v.gtkNow().count("loview.loimg.geom") > 0; }, 5s))
        throw std::runtime_error("no GTK state of the view");
    std::this_thread::sleep_for(600ms);
    const State s = v.now();
    const State gtk = v.gtkNow();
    scene() = sceneOf(s, gtk, rows().full);
    int bx = 0, by = 0, bw = 0, bh = 0;
    std::istringstream(s.at("loview.loscroll.bounds")) >> bx >> by >> bw >> bh;
    l.view = {v.vx0 + bx + bw / 2, v.vy0 + by + bh / 2};
    l.viewAside = {l.view.first + 40, l.view.second};
    l.gocenter = centreOf(s, "loview.gocenter", v.vx0, v.vy0);
    l.objlistTop = topRowOf(s, "loview.objlist", v.vx0, v.vy0);
    l.worklistTop = topRowOf(s, "loview.loworklist", v.vx0, v.vy0);
    int mx = 0, my = 0, mw = 0, mh = 0;
    v.x.origin(v.win, mx, my, mw, mh);
    std::printf("main window %d,%d %dx%d; viewer %d,%d %dx%d; shown area %d x %d at %d,%d\n", mx,
                my, mw, mh, v.vx0, v.vy0, v.vw, v.vh, scene().width, scene().height, scene().left,
                scene().top);
    // The same picture: the view's area on the screen against the floor's window.
    int gx = 0, gy = 0;
    std::istringstream(gtk.at("loview.loimg.geom")) >> gx >> gy;
    const std::vector<uint32_t> program =
        v.x.grab(v.vx0 + gx, v.vy0 + gy, scene().width, scene().height);
    const std::vector<uint32_t> plain = xfloor().shown();
    size_t differ = 0;
    for (size_t i = 0; i < program.size() && i < plain.size(); ++i)
        differ += (program[i] & 0xFFFFFF) != (plain[i] & 0xFFFFFF);
    std::printf("floor's picture against the program's: %zu of %zu pixels differ\n", differ,
                program.size());
    if (differ > 0) {
        e2e::writePng("/tmp/vx-bench-view-program.png", program, scene().width, scene().height);
        e2e::writePng("/tmp/vx-bench-view-floor.png", plain, scene().width, scene().height);
        throw std::runtime_error("the floor does not show the program's picture (both written "
                                 "to /tmp/vx-bench-view-*.png)");
    }
}

// Runs the timed steps, each an event of the figure `name`. After a step that
// fails (no settling, no paint, an exception) the rest count as nothing and
// the benchmark fails at the end: a repetition cut short would upset the
// statistics. With `beside`, a motion of the floor is timed before each step,
// an event of the figure's floor (name + ".floor").
void timeSteps(benchmark::State& st, const std::string& name, const std::function<double()>& step,
               bool beside = false) {
    std::string error;
    for (auto _ : st) {
        double ms = -1;
        if (error.empty()) try {
                if (beside) {
                    const double f = xfloor().motion();
                    if (f < 0) throw std::runtime_error("the floor did not settle");
                    eventSamples()[name + ".floor"].push_back(f);
                }
                ms = step();
                if (ms < 0) error = "no settling or paint after the event";
            } catch (const std::exception& e) {
                error = e.what();
            }
        st.SetIterationTime(std::max(ms, 0.0) / 1000);
        if (ms >= 0) eventSamples()[name].push_back(ms);
    }
    if (!error.empty()) st.SkipWithError(error.c_str());
}

// The floor's picture drawn alone, with no window, shown beside.
void BM_FloorDrawOnly(benchmark::State& st) {
    vxplain::Floor floor(scene(), vxplain::benchObjects(vx::loDrawMax));
    int n = 0;
    for (auto _ : st) {
        floor.draw(++n % 2 ? 40 * scene().magPosition / 20.0 : 0, 0);
        benchmark::DoNotOptimize(floor.pixels());
    }
}

// ---- The program's figures ----

// What a figure does: made ready once (untimed), then each step timed.
struct Action {
    int row;                                                // the landmark row viewed
    std::function<void(Viewer&)> setUp;                     // once, untimed
    std::function<double(Viewer&, int)> step;               // timed, the step's number
    std::function<void(Viewer&)> tearDown = [](Viewer&) {}; // what setUp began, ended
};

// A pointer move over the view, to and fro.
double pointerStep(Viewer& v, int i) {
    const Point p = i % 2 ? layout().view : layout().viewAside;
    return v.time([&] { v.in.motion(p.first, p.second); });
}

// Held keys go before the timed steps, pointer places between them untimed.
const Action& action(const std::string& name) {
    static const std::map<std::string, Action> a = {
        // The keyboard's focus from the main window to the viewer.
        {"Activation",
         {rows().full, [](Viewer& v) { v.moveTo(layout().rest); },
          [](Viewer& v, int) {
              v.settled([&] { v.in.focus(v.win); });
              return v.time([&] { v.in.focus(v.viewer); });
          }}},
        {"CtrlWheelNotch",
         {rows().full,
          [](Viewer& v) {
              v.moveTo(layout().view);
              v.in.keyDown("Control_L");
              v.idle();
          },
          [](Viewer& v, int i) { return v.time([&] { v.in.button(i % 2 ? 5 : 4); }); },
          [](Viewer& v) { v.in.keyUp("Control_L"); }}},
        {"Center",
         {rows().full, [](Viewer& v) { v.moveTo(layout().gocenter); },
          [](Viewer& v, int) { return v.time([&] { v.in.button(1); }); }}},
        // "Start moving 1 object (shift key + mouse)": the current object follows.
        {"ShiftMove",
         {rows().full,
          [](Viewer& v) {
              v.menuItem(layout().view, 0);
              if (v.withState() &&
                  v.now()["loview.editOnOff.Caption"] != "Editing / moving objects ON")
                  throw std::runtime_error("the move of one object did not start");
              v.moveTo(layout().view);
              v.in.keyDown("Shift_L");
              v.idle();
          },
          pointerStep,
          [](Viewer& v) {
              v.in.keyUp("Shift_L");
              v.menuItem(layout().view, 1); // "Stop moving 1 object"
          }}},
        // The file's first 24 objects copied to the work list (in place of
        // what it held), then "Copy + Move  selected on worklist": Alt moves them.
        {"AltGroupMove",
         {rows().group,
          [](Viewer& v) {
              v.selectRows(layout().objlistTop, groupSize);
              v.menuItem(layout().objlistTop, 1); // "Copy objects => worklist"
              if (v.withState() && num(v.now(), "loview.loworklist.Count") != groupSize)
                  throw std::runtime_error("the objects did not reach the work list");
              v.selectRows(layout().worklistTop, groupSize);
              v.menuItem(layout().view, 7); // "Copy + Move  selected on worklist"
              v.moveTo(layout().view);
              v.in.keyDown("Alt_L");
              v.idle();
          },
          pointerStep,
          [](Viewer& v) {
              v.in.keyUp("Alt_L");
              v.menuItem(layout().view, 9); // "Cancel move (worklist)"
          }}},
    };
    return a.at(name);
}

// The program the warm figures share, one at a time on the screen.
std::unique_ptr<Viewer>& current() {
    static std::unique_ptr<Viewer> p;
    return p;
}
Viewer& warm(bool withState, int row) {
    std::unique_ptr<Viewer>& p = current();
    if (p && p->withState() == withState && p->row == row) return *p;
    p.reset();
    p = std::make_unique<Viewer>(withState, row);
    return *p;
}

// Repeats of an action in a program that has done it before.
void warmSteps(benchmark::State& st, const std::string& name, bool withState) {
    const Action& a = action(name);
    std::string error;
    Viewer* v = nullptr;
    try {
        v = &warm(withState, a.row);
        a.setUp(*v);
        a.step(*v, 0); // the first use is measured apart, in fresh programs
    } catch (const std::exception& e) {
        error = e.what();
    }
    int i = 1;
    // The program without a state file is the one judged: its floor beside it.
    timeSteps(
        st, "BM_" + name + (withState ? "StateFile" : ""),
        [&]() -> double {
            if (!error.empty()) throw std::runtime_error(error);
            return a.step(*v, i++);
        },
        !withState);
    if (!error.empty()) {
        current().reset();
        return;
    }
    a.tearDown(*v);
}

// The first of an action in a fresh program, the viewer just opened.
void firstStep(benchmark::State& st, const std::string& name) {
    const Action& a = action(name);
    current().reset();
    timeSteps(st, "BM_First" + name, [&] {
        Viewer v(false, a.row);
        a.setUp(v);
        const double ms = a.step(v, 0);
        a.tearDown(v);
        return ms;
    });
}

const char* const names[] = {"Activation", "CtrlWheelNotch", "Center", "ShiftMove", "AltGroupMove"};

void registerAll() {
    auto repeated = [](benchmark::internal::Benchmark* b, int iterations, int repetitions) {
        b->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly();
    };
    benchmark::RegisterBenchmark("BM_FloorDrawOnly", BM_FloorDrawOnly)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly();
    // The program with a state file first: it checks each action does what it should.
    for (const char* n : names)
        repeated(
            benchmark::RegisterBenchmark(("BM_" + std::string(n) + "StateFile").c_str(),
                                         [n](benchmark::State& st) { warmSteps(st, n, true); }),
            6, 3);
    for (const char* n : names)
        repeated(
            benchmark::RegisterBenchmark(("BM_" + std::string(n)).c_str(),
                                         [n](benchmark::State& st) { warmSteps(st, n, false); }),
            6, 5);
    for (const char* n : names)
        repeated(benchmark::RegisterBenchmark(("BM_First" + std::string(n)).c_str(),
                                              [n](benchmark::State& st) { firstStep(st, n); }),
                 1, 5);
}

} // namespace

int main(int argc, char** argv) {
    try {
        probe();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    registerAll();
    const struct {
        const char* name;
        double max;
        const char* what;
    } kinds[] = {{"Activation", 3.0, "activation"},
                 {"CtrlWheelNotch", 3.0, "ctrl + wheel notch"},
                 {"Center", 1.5, "\"Center\""},
                 {"ShiftMove", 1.5, "shift move, one motion"},
                 {"AltGroupMove", 1.5, "alt group move, one motion"}};
    std::vector<Goal> goals;
    for (const auto& k : kinds)
        goals.push_back({"BM_" + std::string(k.name), "BM_" + std::string(k.name) + ".floor", k.max,
                         std::string(k.what) + " / floor beside it"});
    // A first use against the repeats: only the first notch has a goal (as
    // a later one); the others are shown.
    for (const auto& k : kinds)
        goals.push_back({"BM_First" + std::string(k.name), "BM_" + std::string(k.name),
                         std::strcmp(k.name, "CtrlWheelNotch") == 0 ? 1.5 : 0.0,
                         "first " + std::string(k.what) + " / repeats"});
    const int rc = runWithGoals(argc, argv, goals);
    current().reset();
    return rc;
}
