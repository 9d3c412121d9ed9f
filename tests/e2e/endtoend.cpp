/*
 * Helpers for end-to-end tests that drive the Vexton program under an X server. They read the
 * key-value state file the program writes, find control bounds there, and click, move the pointer
 * or type through the XServer helper and xdotool. EndToEnd::SetUp starts the program with per-test
 * state files in a demo folder shared by the whole process, and records the main window origin in
 * wx and wy. The viewer origin vx0 and vy0 is set only by openViewerOnFirstRow, so
 * clickViewerControl and viewerCaughtUp must run after it. Demo folders are registered with a
 * gtest environment that deletes them once every test has passed.
 */
#include "endtoend.h"

#include "mapeditor/lmfile.h"
#include "mapeditor/lmtext.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace e2e {

Rect bounds(const std::map<std::string, std::string>& s, const std::string& key) {
    Rect r;
    auto it = s.find(key + ".bounds");
    if (it == s.end()) throw std::runtime_error("no bounds for " + key);
    // The value holds "x y w h"; missing fields leave those members of r at their defaults.
    std::istringstream(it->second) >> r.x >> r.y >> r.w >> r.h;
    return r;
}

int intOf(const std::map<std::string, std::string>& s, const std::string& key) {
    auto it = s.find(key);
    if (it == s.end()) throw std::runtime_error("no state " + key);
    // std::stoi throws when the value is not a number.
    return std::stoi(it->second);
}

namespace {

// Each test process makes its own demo folders (some 40 MB each); they go
// when its tests have passed, and stay after a failure (or with
// VX_E2E_KEEP set) for a look at the state files and screenshots.
class DemoFolders : public ::testing::Environment {
public:
    void add(const fs::path& d) { folders_.push_back(d); }
    void TearDown() override {
        // Folders are kept after any failure, or whenever VX_E2E_KEEP is set.
        if (!::testing::UnitTest::GetInstance()->Passed() || std::getenv("VX_E2E_KEEP")) return;
        for (const auto& d : folders_) {
            std::error_code ec;
            fs::remove_all(d, ec);
        }
    }

private:
    std::vector<fs::path> folders_;
};

// gtest takes ownership of the environment, which is registered during static initialisation.
DemoFolders* const demoFolders =
    static_cast<DemoFolders*>(::testing::AddGlobalTestEnvironment(new DemoFolders));

} // namespace

fs::path makeTestDemoFolder(const std::string& tag) {
    const fs::path d = makeDemoFolder(tag, VX_DEMODATA_EXE, VX_VEXTON_EXE);
    demoFolders->add(d);
    return d;
}

const fs::path& demoFolder() {
    // Created once per process, on the first call.
    static const fs::path dir = makeTestDemoFolder("vx-e2e");
    return dir;
}

bool xdotool(const XServer& x, const std::string& args) {
    const std::string cmd = "DISPLAY=" + x.name() + " xdotool " + args + " > /dev/null 2>&1";
    // True only when the shell reports exit status 0; all output is discarded.
    return std::system(cmd.c_str()) == 0;
}

void settle(const std::string& state) {
    std::map<std::string, std::string> last;
    int still = 0;
    // The state counts as settled after 10 identical reads in a row; after 10 s it returns anyway,
    // since the result of waitUntil is ignored.
    waitUntil(
        [&] {
            auto now = readState(state);
            still = now == last ? still + 1 : 0;
            last = std::move(now);
            return still >= 10;
        },
        10s);
}

std::string rowObjectFile(int r) {
    const vx::Tlm t = vx::readLandmarkFile((demoFolder() / "LMdefault" / "lndmrks4.mlf").string());
    // r is 0-based while the landmark records are 1-based, so row 0 reads record 1.
    return vx::loFileName(0, t.rec(r + 1));
}

int objectCount(const std::string& name) {
    std::ifstream in(demoFolder() / "LMdefault" / name, std::ios::binary);
    unsigned char h[22] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // The count is a little-endian 16-bit value at bytes 20 and 21; a file that is short or
    // missing leaves zeros and so gives 0.
    return h[20] | h[21] << 8;
}

void EndToEnd::SetUp() {
    // Each test gets its own state file, named after the test.
    state =
        (demoFolder() /
         ("state-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
          ".txt"))
            .string();
    gtkState = state + ".gtk";
    // The old files are removed first, so waits see only values from this run.
    fs::remove(state);
    fs::remove(gtkState);
    prog = std::make_unique<Program>((demoFolder() / "vexton").string(), demoFolder().string(),
                                     x.name(), state, gtkState);
    win = x.findWindow("Vexton", 20s);
    ASSERT_NE(win, 0u) << "no window titled Vexton";
    ASSERT_TRUE(waitForState(state, "Form1.visible", "1", 10s));
    x.origin(win, wx, wy, ww, wh);
}

void EndToEnd::clickControl(const std::string& name) {
    Rect r = bounds(readState(state), "Form1." + name);
    // Clicks the centre of the control; the bounds are relative to the window origin.
    x.click(wx + r.x + r.w / 2, wy + r.y + r.h / 2);
}

void EndToEnd::clickViewerControl(const std::string& name) {
    Rect r = bounds(readState(state), "loview." + name);
    x.click(vx0 + r.x + r.w / 2, vy0 + r.y + r.h / 2);
}

void EndToEnd::pointAtDialog(Window dlg) {
    int dx = 0, dy = 0, dw = 0, dh = 0;
    x.origin(dlg, dx, dy, dw, dh);
    // The pointer goes to the dialog's title area, centred and 8 px below its top, then waits
    // before focusing it.
    ASSERT_TRUE(
        xdotool(x, "mousemove " + std::to_string(dx + dw / 2) + " " + std::to_string(dy + 8)));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(xdotool(x, "windowfocus " + std::to_string(dlg)));
}

void EndToEnd::saveThroughDialog(const std::string& title, const fs::path& path) {
    const Window dlg = x.findWindow(title, 10s);
    ASSERT_NE(dlg, 0u) << "no dialog " << title;
    ASSERT_NO_FATAL_FAILURE(pointAtDialog(dlg));
    ASSERT_TRUE(xdotool(x, "key ctrl+a"));
    // ctrl+a first, so the typed path replaces whatever the name field held.
    ASSERT_TRUE(xdotool(x, "type --delay 30 '" + path.string() + "'"));
    ASSERT_TRUE(xdotool(x, "key Return"));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(path); }, 10s)) << "nothing saved";
}

void EndToEnd::saveObjectFileAs(const fs::path& path) {
    clickViewerControl("savelo");
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog("Save LO02xxxx.dat file as", path));
    // The save ends with a message box titled like the main window; it is confirmed with Return
    // and then waited out until it closes.
    const Window msg = x.findWindow("Vexton", 10s, win);
    ASSERT_NE(msg, 0u) << "no message after the save";
    ASSERT_NO_FATAL_FAILURE(pointAtDialog(msg));
    ASSERT_TRUE(xdotool(x, "key Return"));
    ASSERT_TRUE(waitUntil([&] { return x.findWindow("Vexton", 0ms, win) == 0; }, 5s));
}

bool EndToEnd::openMenuAt(int px, int py) {
    // Button 3 opens the context menu.
    x.click(px, py, 3);
    // The menu opens with a corner at the pointer (a hint that may show is
    // elsewhere).
    return waitUntil(
        [&] {
            for (const std::vector<int>& r : x.popups())
                if (r[0] - 2 <= px && px <= r[0] + r[2] + 2 && r[1] - 2 <= py &&
                    py <= r[1] + r[3] + 2)
                    return true;
            return false;
        },
        10s);
}

void EndToEnd::viewerCaughtUp() {
    const std::string key = "loview.xyview.Caption";
    const std::string before = readState(state)[key];
    const Rect view = bounds(readState(state), "loview.loscroll");
    // The shift alternates: the first call gives 20, the second 10, so the caption has a new
    // position to report.
    const int shift = 10 + 10 * (++caughtUp_ % 2); // another place than the last time
    const int px = vx0 + view.x + view.w / 2 + shift, py = vy0 + view.y + view.h / 2;
    // Coming in from elsewhere is no move over the view: the second step is.
    x.moveTo(px - 1, py);
    x.moveTo(px, py);
    ASSERT_TRUE(waitUntil([&] { return readState(state)[key] != before; }, 10s))
        << "the viewer did not see the pointer";
}

void EndToEnd::loadMapAndPickFirstRow() {
    clickControl("loadpic");
    // An image size of "4000 3000" shows that the map has loaded.
    ASSERT_TRUE(waitForState(state, "Form1.Image1.size", "4000 3000", 20s));
    const Rect list = bounds(readState(state), "Form1.lmpicklist");
    // Clicks the first row, 40 px in and 8 px down from the list's corner.
    x.click(wx + list.x + 40, wy + list.y + 8);
    ASSERT_TRUE(waitForState(state, "Form1.lmpicklist.ItemIndex", "0", 5s));
}

void EndToEnd::openViewerOnFirstRow() {
    ASSERT_NO_FATAL_FAILURE(loadMapAndPickFirstRow());
    const std::string first = rowObjectFile(0);
    ASSERT_TRUE(waitForState(state, "Form1.Lofile.Text", first, 5s));
    clickControl("showloview");
    ASSERT_TRUE(waitForState(state, "loview.visible", "1", 10s));
    // The viewer's list must hold as many objects as the header of the row's file reports.
    ASSERT_TRUE(
        waitForState(state, "loview.objlist.Count", std::to_string(objectCount(first)), 10s));
    viewer = x.findWindow("loview", 10s);
    ASSERT_NE(viewer, 0u) << "no window titled loview";
    x.origin(viewer, vx0, vy0, vw, vh);
    // The view has painted what it shows, as the state file counts it.
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::string p = readState(state)["loview.loimg.paints"];
            return !p.empty() && p != "0";
        },
        10s))
        << "loview.loimg.paints=" << readState(state)["loview.loimg.paints"];
}

void EndToEnd::shot(const std::string& name, std::vector<uint32_t>& px) {
    px = x.grab(wx, wy, ww, wh);
    // Grabs the whole main window and writes it into the demo folder as "<name>.png".
    writePng((demoFolder() / (name + ".png")).string(), px, ww, wh);
}

} // namespace e2e
