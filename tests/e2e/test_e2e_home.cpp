// The program under test keeps what GTK remembers in a home of its own inside
// the test's folder: its environment names only folders there, and after a
// save through the file chooser its settings and the recent files list land
// there.
#include "endtoend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::map<std::string, std::string> environmentOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::map<std::string, std::string> env;
    for (std::string entry; std::getline(in, entry, '\0');)
        if (const auto eq = entry.find('='); eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    return env;
}

bool inside(const fs::path& p, const fs::path& folder) {
    const std::string a = fs::weakly_canonical(p).string(),
                      b = fs::weakly_canonical(folder).string();
    return a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '/';
}

} // namespace

using e2e::EndToEnd;
using e2e::Window;

TEST_F(EndToEnd, TheProgramKeepsWhatGtkRemembersInTheTestsFolder) {
    const fs::path folder = e2e::demoFolder();
    ASSERT_TRUE(inside(folder, fs::temp_directory_path()));
    const auto env = environmentOf(prog->pid());
    for (const char* key :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        ASSERT_TRUE(env.count(key)) << key;
        EXPECT_TRUE(inside(env.at(key), folder)) << key << "=" << env.at(key);
    }
    EXPECT_EQ(env.at("DBUS_SESSION_BUS_ADDRESS"), "disabled:");

    // A save through the file chooser: GTK keeps its settings and the file
    // as a recent one.
    const fs::path settings =
        fs::path(env.at("XDG_CONFIG_HOME")) / "gtk-2.0" / "gtkfilechooser.ini";
    const fs::path recent = fs::path(env.at("XDG_DATA_HOME")) / "recently-used.xbel";
    fs::remove(settings);
    fs::remove(recent);
    const fs::path saved = folder / "saved-in-own-home.mlf";
    fs::remove(saved);
    clickControl("loadpic");
    ASSERT_TRUE(e2e::waitForState(state, "Form1.Image1.size", "4000 3000", 20s));
    clickControl("savelms");
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog("Save to a Lndmrks#.dat / mlf file", saved));
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(settings); }, 20s))
        << "no file chooser settings in " << settings;
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            std::ifstream in(recent);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            return text.find(saved.filename().string()) != std::string::npos;
        },
        20s))
        << "the saved file is not among the recent ones in " << recent;
}
