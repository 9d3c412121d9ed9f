/*
 * Tests applyPatchFolder. On activation it copies a patch folder's files into the folder above it,
 * and on deactivation it deletes them there. It takes file names from patchfilelist.txt when that
 * file exists, and otherwise from the folder's own dotted files. When protection is asked for,
 * protected names are refused with a dialog message. Activation writes a record named after the
 * patch folder with ".act" beside it, and deactivation removes it. The tests check that no path,
 * list line or link on either side reaches outside, and also cover the command routines,
 * copyFileBlocks and logPatchActive.
 */
#include "support/errors.h"
#include "support/lib_dirsearch.h"
#include "support/lib_patch.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
using namespace vx;
using vxtest::strayNames;

namespace {

// root/game is the simulator's folder, root/game/patch the patch folder.
class LibPatch : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "game/patch");
        // Replaces the real opener with one that records each path and reports failure, so no
        // program starts and tests can see what each routine passed; TearDown restores the real
        // one by passing nullptr.
        setDocumentOpenerForTesting([this](const std::string& t) {
            opened.push_back(t);
            return false;
        });
    }
    void TearDown() override { setDocumentOpenerForTesting(nullptr); }
    // Has no trailing slash; with one the record gets another name, as
    // TrailingSlashGivesDotActRecord shows.
    std::string patch() const { return root.str() + "/game/patch"; }
    void put(std::initializer_list<std::pair<const char*, const char*>> files) const {
        for (const auto& [rel, bytes] : files) root.write(rel, bytes);
    }
    bool inGame(const std::string& name) const { return fs::exists(root / ("game/" + name)); }

    vxtest::TempDir root;
    // Captures the dialog messages the routines show, so tests compare texts instead of a window
    // appearing.
    vxtest::DialogScope dlg;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(LibPatch, ListModeActivateAndDeactivate) {
    // Lines end in CRLF, a lone CR and LF, and include "." and ".."; only a.dat, sub/b.dat and
    // wait.pal name files in the patch, and missing.dat is not there.
    root.write("game/patch/patchfilelist.txt",
               "a.dat\r\nsub/b.dat\rmissing.dat\n.\n..\nwait.pal\n");
    put({{"game/patch/a.dat", "A"},
         {"game/patch/sub/b.dat", "B"},
         {"game/patch/wait.pal", "new palette"},
         {"game/patch/notlisted.dat", "N"},
         {"game/patch/patchon.bat", "echo"},
         {"game/wait.pal", "old palette"}});
    // The simulator side needs sub/ already, because a listed file whose folder is missing there
    // is passed over, as MissingFoldersAreNoLinks shows.
    fs::create_directory(root / "game/sub");

    applyPatchFolder(patch(), true, true);
    EXPECT_EQ(root.read("game/a.dat"), "A");
    EXPECT_EQ(root.read("game/sub/b.dat"), "B");
    // wait.pal is protected, so the old palette stays and one message names it.
    EXPECT_EQ(root.read("game/wait.pal"), "old palette");
    // notlisted.dat sits in the patch folder, but a list exists, so only listed names count.
    EXPECT_FALSE(inGame("notlisted.dat"));
    EXPECT_FALSE(inGame("missing.dat"));
    EXPECT_EQ(dlg->messages, std::vector<std::string>{protectionMessage("wait.pal")});
    EXPECT_TRUE(opened.empty()) << "batch files are not run";
    // The record path is the patch path plus "/../patch.act", which is game/patch.act, and its
    // text holds that exact spelling.
    const std::string act = patch() + "/../patch.act";
    // Escapes regex metacharacters in the temporary path so it matches literally; the time must be
    // a four-digit year and five two-digit fields joined by "-" and "--".
    EXPECT_TRUE(std::regex_match(
        root.read("game/patch.act"),
        std::regex("patch activated from path:" +
                   std::regex_replace(act, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                   R"( at time:\d{4}-\d\d-\d\d--\d\d-\d\d-\d\d\n)")));

    dlg->messages.clear();
    // Deactivating with protection deletes the listed files and the record but keeps wait.pal,
    // naming it once more.
    applyPatchFolder(patch(), false, true);
    EXPECT_FALSE(inGame("a.dat"));
    EXPECT_FALSE(inGame("sub/b.dat"));
    EXPECT_TRUE(inGame("wait.pal"));
    EXPECT_FALSE(inGame("patch.act"));
    EXPECT_EQ(dlg->messages.size(), 1u);

    applyPatchFolder(patch(), false, false); // no record: deletes and shows nothing
    // With protection off, wait.pal is deleted, even though the game's own file there was never
    // replaced by the patch.
    EXPECT_FALSE(inGame("wait.pal"));
    EXPECT_EQ(dlg->messages.size(), 1u);
    EXPECT_TRUE(fs::exists(root / "game/patch/a.dat")) << "the patch itself stays";
}

TEST_F(LibPatch, ProtectionTests) {
    struct Case {
        const char* name;
        const char* list;
        bool protectedName;
    };
    // Names compare without regard to case; lowres.vol is in protectListed but not in protectAll,
    // and HALVORY.VOL is in protectAll.
    const Case cases[] = {
        {"wait.pal", protectListed, true},  {"Wait.pal", protectListed, true},
        {"shell.vol", protectListed, true}, {"lowres.vol", protectListed, true},
        {"lowres.vol", protectAll, false},  {"action.bmp", protectAll, false},
        {"HALVORY.VOL", protectAll, true},  {"", protectListed, false},
        {"mine.dat", protectListed, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isProtected(c.name, c.list), c.protectedName) << c.name;
    // The message quotes the name as given and keeps its case.
    EXPECT_EQ(protectionMessage("Wait.pal"),
              "Not processing file: Wait.pal uncheck \"Do not overwrite critical Halvory files if "
              "you want this file processed. It may render your game unusable...");
}

TEST_F(LibPatch, ListLinesReachingOutsideAreRefused) {
    // Three lines leave the patch folder: an absolute path, a leading "..", and "sub/../../",
    // which climbs out after entering sub; ok.dat is the only plain line.
    root.write("game/patch/patchfilelist.txt",
               root.str() + "/outside.dat\n../outside.dat\nsub/../../x.dat\nok.dat\n");
    root.write("game/patch/ok.dat", "fine");
    root.write("outside.dat", "keep me");
    applyPatchFolder(patch(), true, false);
    // There is one refusal per escaping line, even with protection off.
    EXPECT_EQ(dlg->messages.size(), 3u);
    for (const auto& m : dlg->messages) EXPECT_EQ(m.rfind("Not processing file: ", 0), 0u) << m;
    EXPECT_EQ(root.read("game/ok.dat"), "fine");
    // Deactivating with the same list must not delete root/outside.dat through the ".." line.
    applyPatchFolder(patch(), false, false);
    EXPECT_EQ(root.read("outside.dat"), "keep me");
    EXPECT_FALSE(inGame("ok.dat"));
}

// However a list line spells a path, the file it names decides.
TEST_F(LibPatch, ProtectionComparesThePathNotItsSpelling) {
    // Halvory.vol is spelled four ways and wait.pal once, using "./", doubled slashes and trailing
    // slashes; the two sub files are spelled with "//" and "/./".
    root.write("game/patch/patchfilelist.txt",
               "./Halvory.vol\n.//Halvory.vol\nHalvory.vol/\n.///Halvory.vol//\n./wait.pal\n"
               "sub//b.dat\n./sub/./c.dat\n");
    put({{"game/patch/Halvory.vol", "patched"},
         {"game/patch/wait.pal", "patched"},
         {"game/patch/sub/b.dat", "B"},
         {"game/patch/sub/c.dat", "C"},
         {"game/Halvory.vol", "the game"},
         {"game/wait.pal", "the game"}});
    fs::create_directory(root / "game/sub");
    // Each message repeats the list line as written, not the cleaned path.
    const std::vector<std::string> refused = {
        protectionMessage("./Halvory.vol"), protectionMessage(".//Halvory.vol"),
        protectionMessage("Halvory.vol/"), protectionMessage(".///Halvory.vol//"),
        protectionMessage("./wait.pal")};
    // Both directions refuse the same lines in the same order, so the game's copies are neither
    // overwritten nor deleted.
    for (bool activate : {true, false}) {
        dlg->messages.clear();
        applyPatchFolder(patch(), activate, true);
        EXPECT_EQ(root.read("game/Halvory.vol"), "the game") << activate;
        EXPECT_EQ(root.read("game/wait.pal"), "the game") << activate;
        EXPECT_EQ(dlg->messages, refused) << activate;
        EXPECT_EQ(inGame("sub/b.dat"), activate);
        EXPECT_EQ(inGame("sub/c.dat"), activate);
    }
    // plainRelativePath drops "." parts, the empty parts from repeated slashes and a trailing
    // slash, but leaves ".." as it is.
    EXPECT_EQ(plainRelativePath(".//a//b/./c/"), "a/b/c");
    EXPECT_EQ(plainRelativePath("./"), "");
    EXPECT_EQ(plainRelativePath("a/../b"), "a/../b");
}

// A link in the patch folder that leads outside it is refused like an
// absolute path; a link within the folder is followed.
TEST_F(LibPatch, LinksLeadingOutsideThePatchFolderAreRefused) {
    put({{"secret.dat", "not for the game"},
         {"outside/x.dat", "not for the game"},
         {"game/patch/real.dat", "R"}});
    // evil.dat is an absolute link out of the patch folder, linkdir is a relative folder link out
    // of it, and inner.dat is a relative link to real.dat beside it.
    fs::create_symlink(root / "secret.dat", root / "game/patch/evil.dat");
    fs::create_symlink("../../outside", root / "game/patch/linkdir");
    fs::create_symlink("real.dat", root / "game/patch/inner.dat");
    // game/linkdir exists, so linkdir/x.dat is not passed over as a missing folder and must be
    // refused because of its link.
    fs::create_directory(root / "game/linkdir");
    root.write("game/patch/patchfilelist.txt", "evil.dat\nlinkdir/x.dat\ninner.dat\n");
    applyPatchFolder(patch(), true, false);
    EXPECT_FALSE(inGame("evil.dat"));
    EXPECT_FALSE(inGame("linkdir/x.dat"));
    // The link inside the patch folder is followed: game/inner.dat receives real.dat's bytes.
    EXPECT_EQ(root.read("game/inner.dat"), "R");
    ASSERT_EQ(dlg->messages.size(), 2u);
    for (const auto& m : dlg->messages)
        EXPECT_NE(m.find("outside the patch folder"), std::string::npos) << m;
    EXPECT_EQ(dlg->messages[0].rfind("Not processing file: evil.dat", 0), 0u);

    // Folder mode: the same for the folder's own entries.
    fs::remove(root / "game/patch/patchfilelist.txt");
    fs::remove(root / "game/inner.dat");
    dlg->messages.clear();
    // linkdir is a folder, and folder mode copies no folders (FolderMode shows folder.d skipped),
    // so only evil.dat is refused here.
    applyPatchFolder(patch(), true, false);
    EXPECT_FALSE(inGame("evil.dat"));
    EXPECT_EQ(root.read("game/inner.dat"), "R");
    EXPECT_EQ(root.read("game/real.dat"), "R");
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0].rfind("Not processing file: evil.dat", 0), 0u);
    EXPECT_EQ(root.read("secret.dat"), "not for the game");
}

// Links on the simulator's side are no way out either: a file link, a
// folder link on the path and a link to a file not there yet each get
// neither a copy nor a deletion outside, and each is named to the user. A
// link within the simulator's folder is followed.
TEST_F(LibPatch, LinksInTheSimulatorFolderLeadingOutsideAreRefused) {
    // Rebuilds the tree for list mode and then for folder mode, with each direction tried on each.
    for (bool listed : {true, false}) {
        fs::remove_all(root / "game");
        fs::remove_all(root / "outside");
        put({{"outside/target.dat", "keep"},
             {"outside/y.dat", "keep y"},
             {"outside/act.txt", "keep act"},
             {"game/real.dat", "old"},
             {"game/patch/x.dat", "patched"},
             {"game/patch/new.dat", "patched"},
             {"game/patch/inner.dat", "I"},
             {"game/patch/linkdir/y.dat", "patched"}});
        // Links on the game side: x.dat to an outside file, linkdir to an outside folder, new.dat
        // to an outside file not yet made, inner.dat to real.dat inside game, and patch.act, the
        // record's own name, to an outside file.
        fs::create_symlink(root / "outside/target.dat", root / "game/x.dat");
        fs::create_symlink("../outside", root / "game/linkdir");
        fs::create_symlink(root / "outside/new.dat", root / "game/new.dat");
        fs::create_symlink("real.dat", root / "game/inner.dat");
        fs::create_symlink("../outside/act.txt", root / "game/patch.act");
        if (listed)
            root.write("game/patch/patchfilelist.txt",
                       "x.dat\nlinkdir/y.dat\nnew.dat\ninner.dat\n");
        for (bool activate : {true, false}) {
            dlg->messages.clear();
            applyPatchFolder(patch(), activate, false);
            const std::string how = (listed ? "list, " : "folder, ") + std::to_string(activate);
            EXPECT_EQ(root.read("outside/target.dat"), "keep") << how;
            EXPECT_EQ(root.read("outside/y.dat"), "keep y") << how;
            EXPECT_EQ(root.read("outside/act.txt"), "keep act") << how;
            EXPECT_FALSE(fs::exists(root / "outside/new.dat")) << how;
            // These are the names refused in both directions; linkdir/y.dat appears only in list
            // mode, since folder mode copies no folders.
            std::vector<std::string> refused = {"x.dat", "new.dat", "patch.act"};
            if (listed) refused.insert(refused.begin() + 1, "linkdir/y.dat");
            std::vector<std::string> named;
            for (const auto& m : dlg->messages) {
                EXPECT_NE(m.find("leads outside"), std::string::npos) << m;
                // 21 is the length of "Not processing file: ", and the name runs up to the next
                // space.
                named.push_back(
                    m.substr(21, m.find(' ', 21) - 21)); // after "Not processing file: "
            }
            // Both sides are sorted, so only the set of names is compared, not their order.
            std::sort(named.begin(), named.end());
            std::sort(refused.begin(), refused.end());
            EXPECT_EQ(named, refused) << how;
        }
        // The refused link itself is neither replaced nor removed.
        EXPECT_TRUE(fs::is_symlink(root / "game/x.dat"));
    }
    // After the last run (folder mode, deactivate), game/inner.dat, a link that stays within game,
    // has been deleted like a plain file.
    EXPECT_FALSE(inGame("inner.dat")) << "a link within the folder is deleted like a file";
}

// A patch folder that is itself a link leading out of the simulator's
// folder would reach the link target's parent as its "..": it is refused as
// a whole, named to the user, and nothing there is written or deleted. A
// link to a folder beside it in the same folder reaches the same parent and
// works as the folder would.
TEST_F(LibPatch, APatchFolderLinkedFromOutsideIsRefused) {
    put({{"elsewhere/real/x.dat", "patched"},
         {"elsewhere/real/patchfilelist.txt", "x.dat\n"},
         {"elsewhere/x.dat", "not the game's"},
         {"game/x.dat", "the game"}});
    // game/linked leads to elsewhere/real, whose parent is elsewhere, so its "..", where copies
    // and the record would go, lies outside the game folder.
    fs::create_symlink("../elsewhere/real", root / "game/linked");
    const std::string linked = root.str() + "/game/linked";
    // Three spellings of the same linked folder; each is quoted in the message as given.
    for (const std::string& dir : {linked, linked + "/", linked + "/."}) {
        for (bool activate : {true, false}) {
            dlg->messages.clear();
            applyPatchFolder(dir, activate, false);
            EXPECT_EQ(dlg->messages,
                      std::vector<std::string>{"Not processing folder: " + dir +
                                               " - it is a link that leads outside the "
                                               "simulator's folder"})
                << dir << activate;
            EXPECT_EQ(root.read("elsewhere/x.dat"), "not the game's") << dir << activate;
            EXPECT_EQ(root.read("game/x.dat"), "the game") << dir << activate;
            EXPECT_TRUE(strayNames(root / "elsewhere", {"real", "x.dat"}).empty()) << dir;
            EXPECT_TRUE(strayNames(root / "game", {"linked", "patch", "x.dat"}).empty()) << dir;
        }
    }
    put({{"game/patch/y.dat", "Y"}});
    // beside is a relative link to patch in the same folder, so its parent is game as well; it is
    // accepted, and its record is named after the link, beside.act.
    fs::create_symlink("patch", root / "game/beside");
    applyPatchFolder(root.str() + "/game/beside", true, false);
    EXPECT_EQ(root.read("game/y.dat"), "Y");
    EXPECT_TRUE(inGame("beside.act"));
    // The one message left is the loop's last refusal, since messages were cleared only at the
    // start of each pass.
    EXPECT_EQ(dlg->messages.size(), 1u) << "no new message";
}

// Something missing is no link: a patch folder that is not there, or a
// listed file whose folder the simulator's folder lacks, is passed over
// silently; only the activation record that cannot be made is an error.
TEST_F(LibPatch, MissingFoldersAreNoLinks) {
    const std::string gone = root.str() + "/game/gone";
    // Deactivating a missing patch folder inside game has nothing to delete and shows no message.
    applyPatchFolder(gone, false, true);
    EXPECT_TRUE(dlg->messages.empty()) << dlg->messages.front();
    applyPatchFolder(root.str() + "/nowhere/gone", false, true);
    EXPECT_TRUE(dlg->messages.empty()) << dlg->messages.front();
    try {
        // Activating in a missing parent fails only when writing the record: it throws FileError
        // and shows no message.
        applyPatchFolder(root.str() + "/nowhere/gone", true, true);
        ADD_FAILURE() << "an activation record was made in a missing folder";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Input/output error", 0), 0u) << e.what();
    }
    EXPECT_TRUE(dlg->messages.empty()) << dlg->messages.front();

    dlg->messages.clear();
    // game has neither sub/ nor deep/er/, so the first two lines are passed over silently, while
    // c.dat is copied and later deleted.
    root.write("game/patch/patchfilelist.txt", "sub/a.dat\ndeep/er/b.dat\nc.dat\n");
    put({{"game/patch/sub/a.dat", "A"}, {"game/patch/c.dat", "C"}});
    for (bool activate : {true, false}) {
        applyPatchFolder(patch(), activate, true);
        EXPECT_TRUE(dlg->messages.empty()) << activate << ": " << dlg->messages.front();
        EXPECT_EQ(inGame("c.dat"), activate);
        // The skipped line never causes game/sub to be created.
        EXPECT_FALSE(inGame("sub"));
    }
}

TEST_F(LibPatch, FolderMode) {
    put({{"game/patch/x.dat", "X"},
         {"game/patch/lowres.vol", "L"},
         {"game/patch/Wait.pal", "W"},
         {"game/patch/noext", "no dot"},
         {"game/patch/patchon.bat", "bat"}});
    // folder.d is a folder and noext has no dot; neither is copied.
    fs::create_directory(root / "game/patch/folder.d");
    root.write("game/Wait.pal", "old");
    applyPatchFolder(patch(), true, true);
    EXPECT_EQ(root.read("game/x.dat"), "X");
    EXPECT_EQ(root.read("game/lowres.vol"), "L"); // not in the folder-mode list
    // The batch file is copied like any other file but is not opened.
    EXPECT_EQ(root.read("game/patchon.bat"), "bat");
    // Wait.pal stays protected in folder mode, while lowres.vol is copied.
    EXPECT_EQ(root.read("game/Wait.pal"), "old");
    EXPECT_FALSE(inGame("noext"));
    EXPECT_FALSE(inGame("folder.d"));
    EXPECT_EQ(dlg->messages, std::vector<std::string>{protectionMessage("Wait.pal")});
    EXPECT_TRUE(inGame("patch.act"));
    EXPECT_TRUE(opened.empty());

    // Deactivating without protection removes every copied name, Wait.pal and the record.
    applyPatchFolder(patch(), false, false);
    for (const char* n : {"x.dat", "lowres.vol", "patchon.bat", "Wait.pal", "patch.act"})
        EXPECT_FALSE(inGame(n)) << n;
}

TEST_F(LibPatch, ActivatingTwiceRewritesTheRecord) {
    root.write("game/patch/x.dat", "1");
    applyPatchFolder(patch(), true, false);
    root.write("game/patch/x.dat", "2");
    // A stale record is overwritten with a fresh one rather than appended to, and x.dat is
    // overwritten with its new bytes.
    root.write("game/patch.act", "stale");
    applyPatchFolder(patch(), true, false);
    EXPECT_EQ(root.read("game/x.dat"), "2");
    EXPECT_EQ(root.read("game/patch.act").rfind("patch activated from path:", 0), 0u);
}

TEST_F(LibPatch, TrailingSlashGivesDotActRecord) {
    root.write("game/patch/x.dat", "1");
    // With a trailing "/" the folder's last name is empty, so the record is just ".act" in game;
    // the files are still copied.
    applyPatchFolder(patch() + "/", true, false);
    EXPECT_TRUE(inGame(".act"));
    EXPECT_EQ(root.read("game/x.dat"), "1");
}

TEST_F(LibPatch, CommandRoutinesPassOnlyTheProgram) {
    // Parameters and folder are not passed, so the opener sees only "prog"; the fixture's opener
    // fails, so runCommandMsg shows the message checked next.
    runCommandMsg(nullptr, "prog", "/c params", "folder");
    EXPECT_EQ(dlg->messages, std::vector<std::string>{"error encountered, exitcode: FIXME "});
    runCommand(nullptr, "", "x", "y");
    EXPECT_FALSE(runCommandOk(nullptr, "p2", "x"));
    EXPECT_FALSE(runCommandOk2(nullptr, "p3", "x"));
    // Each routine hands the opener only its program, an empty one included, in call order.
    EXPECT_EQ(opened, (std::vector<std::string>{"prog", "", "p2", "p3"}));
    // With an opener that succeeds, runCommandMsg shows nothing and runCommandOk2 reports true.
    setDocumentOpenerForTesting([](const std::string&) { return true; });
    dlg->messages.clear();
    runCommandMsg(nullptr, "ok", "", "");
    EXPECT_TRUE(dlg->messages.empty());
    EXPECT_TRUE(runCommandOk2(nullptr, "ok", ""));
}

TEST_F(LibPatch, DesktopOpenerRefusesMissingPaths) {
    // nullptr restores the real opener; it refuses a missing path and an empty one.
    setDocumentOpenerForTesting(nullptr);
    EXPECT_FALSE(openDocument(root.str() + "/no such file"));
    EXPECT_FALSE(openDocument(""));
    // runCommandMsg shows commandFailedMsg when the opener refuses.
    runCommandMsg(nullptr, root.str() + "/no such file", "", "");
    EXPECT_EQ(dlg->messages, std::vector<std::string>{commandFailedMsg});
}

TEST_F(LibPatch, CopyFileBlocks) {
    std::string bytes(5000, '\0');
    // The bytes cycle through 0 to 250, so a lost, doubled or shifted block changes the copy.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    root.write("src", bytes);
    copyFileBlocks(root.str() + "/src", root.str() + "/dst", false);
    EXPECT_EQ(root.read("dst"), bytes);
    root.write("dst", "present");
    // With the third argument true, an existing target is kept.
    copyFileBlocks(root.str() + "/src", root.str() + "/dst", true);
    EXPECT_EQ(root.read("dst"), "present");
    // With false, the target is overwritten.
    copyFileBlocks(root.str() + "/src", root.str() + "/dst", false);
    EXPECT_EQ(root.read("dst"), bytes);
    // A missing source and a missing target folder each throw FileError.
    EXPECT_THROW(copyFileBlocks(root.str() + "/missing", root.str() + "/dst", false), FileError);
    EXPECT_THROW(copyFileBlocks(root.str() + "/src", root.str() + "/no/dst", false), FileError);
    // The failed copies left the earlier target intact.
    EXPECT_EQ(root.read("dst"), bytes);
}

// Temporary names stay within the name-length limit, so long names copy.
TEST_F(LibPatch, LongNamesCopy) {
    const std::string name(250, 'p');
    root.write("src", "long");
    // A 250-character target name copies, so whatever temporary name the copy uses still fits the
    // limit.
    copyFileBlocks(root.str() + "/src", root.str() + "/" + name, false);
    EXPECT_EQ(root.read(name), "long");
    root.write("game/patch/" + name, "patched");
    root.write("game/patch/patchfilelist.txt", name + "\n");
    // List-mode activation also copies the long name, with no message.
    applyPatchFolder(patch(), true, false);
    EXPECT_EQ(root.read("game/" + name), "patched");
    EXPECT_TRUE(dlg->messages.empty());
    // A name of 256 characters, one more than 255, makes the copy fail with FileError.
    EXPECT_THROW(
        copyFileBlocks(root.str() + "/src", root.str() + "/" + std::string(256, 'p'), false),
        FileError);
}

TEST_F(LibPatch, LogPatchActiveFailsLoudly) {
    // The record names the path it was written to, followed by " at time:".
    logPatchActive(root.str() + "/rec.act");
    EXPECT_EQ(root.read("rec.act").rfind(
                  "patch activated from path:" + root.str() + "/rec.act at time:", 0),
              0u);
    // A missing folder throws instead of being passed over silently.
    EXPECT_THROW(logPatchActive(root.str() + "/no/rec.act"), FileError);
}
