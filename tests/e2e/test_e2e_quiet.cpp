// A user's session prints nothing on the terminal: the program started with
// a home of its own whose data folder does not exist yet (as on a fresh
// account), a file saved through the save dialog and the dialog cancelled
// once more, then "Quit"; what it wrote to stderr is empty.
#include "endtoend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class Quiet : public e2e::EndToEnd {
protected:
    void SetUp() override {
        const fs::path dir = e2e::demoFolder(), home = dir / "home-quiet";
        fs::remove_all(home);
        fs::create_directories(home);
        errors = dir / "stderr-quiet.txt";
        fs::remove(errors);
        // The program's stderr goes to a file; the shell runs nothing else.
        const fs::path run = dir / "run-logged";
        std::ofstream(run) << "#!/bin/sh\nexec ./vexton 2>" << errors << "\n";
        fs::permissions(run, fs::perms::owner_all);
        state = (dir / "state-quiet.txt").string();
        fs::remove(state);
        prog = std::make_unique<e2e::Program>(
            run.string(), dir.string(), x.name(), state, "",
            std::map<std::string, std::string>{
                {"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / ".config").string()},
                {"XDG_DATA_HOME", (home / ".local" / "share").string()},
                {"XDG_CACHE_HOME", (home / ".cache").string()}});
        win = x.findWindow("Vexton", 20s);
        ASSERT_NE(win, 0u) << "no window titled Vexton";
        ASSERT_TRUE(e2e::waitForState(state, "Form1.visible", "1", 10s));
        x.origin(win, wx, wy, ww, wh);
    }
    std::string printed() const {
        std::ifstream in(errors);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path errors;
};

} // namespace

TEST_F(Quiet, SavingThroughAFileDialogPrintsNothingOnTheTerminal) {
    const std::string title = "Save to a Lndmrks#.dat / mlf file";
    const fs::path saved = e2e::demoFolder() / "saved-quietly.dat";
    fs::remove(saved);
    clickControl("savelms");
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(title, saved));

    clickControl("savelms");
    const e2e::Window dlg = x.findWindow(title, 10s);
    ASSERT_NE(dlg, 0u) << "no save dialog the second time";
    ASSERT_NO_FATAL_FAILURE(pointAtDialog(dlg));
    ASSERT_TRUE(e2e::xdotool(x, "key Escape"));
    const e2e::Window msg = x.findWindow("Vexton", 10s, win);
    ASSERT_NE(msg, 0u) << "no message after the cancel";
    ASSERT_NO_FATAL_FAILURE(pointAtDialog(msg));
    ASSERT_TRUE(e2e::xdotool(x, "key Return"));
    ASSERT_TRUE(e2e::waitUntil([&] { return x.findWindow("Vexton", 0ms, win) == 0; }, 5s));

    clickControl("quitapp");
    EXPECT_EQ(prog->wait(10s), 0);
    EXPECT_EQ(printed(), "");
}
