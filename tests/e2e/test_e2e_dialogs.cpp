// The program's dialogs on screen: a save dialog asks before it replaces a
// file, with GTK's own question.
#include "endtoend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using e2e::bounds;
using e2e::EndToEnd;
using e2e::Rect;
using e2e::waitUntil;
using e2e::xdotool;

namespace {

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GTK's question before a file is replaced is the one window of the program
// with an empty title.
constexpr const char* gtkQuestionTitle = "";

} // namespace

// The work list's "Save to dat file." proposes the object file in view; Enter
// in the dialog must not replace that file with the work list at once.
TEST_F(EndToEnd, ASaveDialogAsksBeforeReplacingAFile) {
    ASSERT_NO_FATAL_FAILURE(openViewerOnFirstRow());
    const fs::path file = e2e::demoFolder() / "LMdefault" / e2e::rowObjectFile(0);
    struct Restore {
        fs::path file;
        std::string bytes;
        ~Restore() { std::ofstream(file, std::ios::binary) << bytes; }
    } const restore{file, fileBytes(file)};
    ASSERT_GT(restore.bytes.size(), 100u) << "the object file holds objects";

    // "Save to dat file.", the third item of the work list's menu, by keys.
    const Rect list = bounds(e2e::readState(state), "loview.loworklist");
    const std::string title = "Save LO02xxxx.dat file as";
    e2e::Window dlg = 0;
    for (int tries = 0; tries < 2 && !dlg; ++tries) {
        x.click(vx0 + list.x + list.w / 2, vy0 + list.y + 8, 3);
        std::this_thread::sleep_for(800ms);
        xdotool(x, "mousemove " + std::to_string(vx0 + 5) + " " + std::to_string(vy0 + 5));
        std::this_thread::sleep_for(200ms);
        xdotool(x, "key --delay 120 Home Down Down Return");
        dlg = x.findWindow(title, 8s);
        if (!dlg) xdotool(x, "key Escape");
    }
    ASSERT_NE(dlg, 0u) << "no dialog " << title;
    const std::string stem = file.stem().string();
    // The proposed name as it stands, then typed without its extension, which
    // the save adds: GTK asks each time, and the file stays as it was.
    for (const char* keys : {"key Return", "key ctrl+a BackSpace"}) {
        SCOPED_TRACE(keys);
        ASSERT_NO_FATAL_FAILURE(pointAtDialog(dlg));
        ASSERT_TRUE(xdotool(x, keys));
        if (std::string(keys) != "key Return") {
            ASSERT_TRUE(xdotool(x, "type --delay 30 '" + stem + "'"));
            ASSERT_TRUE(xdotool(x, "key Return"));
            // The dialog shows the name saved; accepting it asks.
            std::this_thread::sleep_for(1s);
            ASSERT_EQ(x.findWindow(gtkQuestionTitle, 0ms), 0u) << "asked about " << stem;
            ASSERT_TRUE(xdotool(x, "key Return"));
        }
        const e2e::Window question = x.findWindow(gtkQuestionTitle, 10s);
        EXPECT_NE(question, 0u) << "no question before the file is replaced";
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(fileBytes(file) == restore.bytes)
            << "replaced by " << fileBytes(file).size() << " bytes";
        if (!question) break;
        ASSERT_NO_FATAL_FAILURE(pointAtDialog(question));
        ASSERT_TRUE(xdotool(x, "key Escape"));
        ASSERT_TRUE(waitUntil([&] { return x.findWindow(gtkQuestionTitle, 0ms) == 0; }, 5s));
    }
    // Cancelled: nothing is saved, and the save says so.
    if (x.findWindow(title, 0ms)) {
        ASSERT_NO_FATAL_FAILURE(pointAtDialog(dlg));
        ASSERT_TRUE(xdotool(x, "key Escape"));
    }
    const e2e::Window msg = x.findWindow("Vexton", 10s, win);
    ASSERT_NE(msg, 0u) << "no message after the dialog";
    ASSERT_NO_FATAL_FAILURE(pointAtDialog(msg));
    ASSERT_TRUE(xdotool(x, "key Return"));
    ASSERT_TRUE(waitUntil([&] { return x.findWindow("Vexton", 0ms, win) == 0; }, 5s));
    EXPECT_TRUE(fileBytes(file) == restore.bytes)
        << "replaced by " << fileBytes(file).size() << " bytes";
}

// A message box shows centred on the window it belongs to: after a button,
// after a pop-up menu and after a file dialog alike, in either window.
TEST_F(EndToEnd, MessageBoxesShowCentredOnTheirWindow) {
    // Right-clicks at (px, py), moves the pointer off the menu that opens and
    // picks the item by keys.
    auto menuItem = [&](int px, int py, const std::string& keys) {
        x.click(px, py, 3);
        std::this_thread::sleep_for(800ms);
        xdotool(x, "mousemove " + std::to_string(wx + 5) + " " + std::to_string(wy + 5));
        std::this_thread::sleep_for(200ms);
        xdotool(x, "key --delay 120 " + keys);
    };
    // The message box that the action shows, centred on the window at
    // (ox, oy, ow, oh); answered with Return.
    auto expectCentred = [&](const char* road, const std::function<void()>& act, int ox, int oy,
                             int ow, int oh) {
        SCOPED_TRACE(road);
        act();
        const e2e::Window msg = x.findWindow("Vexton", 10s, win);
        ASSERT_NE(msg, 0u) << "no message box";
        int mx = 0, my = 0, mw = 0, mh = 0;
        auto centred = [&] {
            x.origin(msg, mx, my, mw, mh);
            return std::abs(mx + mw / 2 - (ox + ow / 2)) <= 2 &&
                   std::abs(my + mh / 2 - (oy + oh / 2)) <= 2;
        };
        EXPECT_TRUE(waitUntil(centred, 5s))
            << mw << " x " << mh << " at " << mx << " " << my << ", window " << ow << " x " << oh
            << " at " << ox << " " << oy;
        ASSERT_NO_FATAL_FAILURE(pointAtDialog(msg));
        ASSERT_TRUE(xdotool(x, "key Return"));
        ASSERT_TRUE(waitUntil([&] { return x.findWindow("Vexton", 0ms, win) == 0; }, 5s));
    };

    // Before any load: "View Lo file" and the list's "De-activate Object(s)"
    // have no landmark to work on.
    expectCentred(
        "button", [&] { clickControl("showloview"); }, wx, wy, ww, wh);
    const Rect list = bounds(e2e::readState(state), "Form1.lmpicklist");
    expectCentred(
        "pop-up menu",
        [&] { menuItem(wx + list.x + list.w / 2, wy + list.y + 8, "Home Down Down Down Return"); },
        wx, wy, ww, wh);
    expectCentred(
        "file dialog",
        [&] {
            clickControl("savelms");
            const e2e::Window dlg = x.findWindow("Save to a Lndmrks#.dat / mlf file", 10s);
            ASSERT_NE(dlg, 0u);
            ASSERT_NO_FATAL_FAILURE(pointAtDialog(dlg));
            ASSERT_TRUE(xdotool(x, "key Escape"));
        },
        wx, wy, ww, wh);

    // The viewer's object list: "move selected" only shows its message.
    ASSERT_NO_FATAL_FAILURE(openViewerOnFirstRow());
    const Rect objs = bounds(e2e::readState(state), "loview.objlist");
    expectCentred(
        "the viewer's pop-up menu",
        [&] {
            menuItem(vx0 + objs.x + objs.w / 2, vy0 + objs.y + 8, "Home Down Down Down Return");
        },
        vx0, vy0, vw, vh);
}
