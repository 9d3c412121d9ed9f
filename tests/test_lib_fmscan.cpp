/*
 * Tests scanFlightModelFiles. It searches a table of folders, and archives named in folder
 * entries, for files that match masks. For each first find it adds a sorted
 * "name=size|checksum|status" line to the caller's list, and it writes a log in the current folder
 * whose name is "log-" plus the given name, listing where each find came from. Each test runs in a
 * fresh temporary folder made current, and the shared folder table, pause and preset list are
 * saved or cleared around it, because scans rewrite the table and the preset lasts between calls.
 */
#include "support/crc32.h"
#include "support/errors.h"
#include "support/lib_fmscan.h"
#include "test_lib_volfixture.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace vx;

namespace {

// Gives the checksum of the bytes as decimal text, in the form the result lines use; the length is
// passed as int32_t, which the small test strings fit.
std::string crcText(const std::string& s) {
    return std::to_string(crc32Of(s.data(), static_cast<int32_t>(s.size())));
}
// Builds the expected line for a non-empty find: lower-case name, byte count, checksum and a final
// 1; an empty file gives "0|0|0" instead, as StatusOfEmptyFile shows.
std::string fileLine(const std::string& name, const std::string& bytes) {
    return name + "=" + std::to_string(bytes.size()) + "|" + crcText(bytes) + "|1";
}

// Runs each scan in a fresh current folder with the default table, no pauses.
class LibScan : public ::testing::Test {
protected:
    // Installs an eleven-entry table with data/multi/ ahead of data/, so tests that rely on search
    // order (first find wins) see the same table whatever earlier tests left behind.
    void SetUp() override {
        savedFolders = scanFolders;
        scanFolders = {"", "data/multi/", "data/simpatch/", "data/", "./", "", "", "", "", "", ""};
        savedPause = scanPauseMs;
        scanPauseMs = 0;
        scanPreset.Clear();
    }
    // Restores the table because a folder list passed to a scan replaces its entries; clears the
    // preset because names a test adds stay there until cleared.
    void TearDown() override {
        scanFolders = savedFolders;
        scanPauseMs = savedPause;
        scanPreset.Clear();
    }
    // Empty folders and masks leave the installed table and the default masks in use; the returned
    // texts are in sorted order, not in the order of the finds.
    std::vector<std::string> scan(const std::string& folders = "", const std::string& masks = "") {
        TStringList results;
        scanFlightModelFiles("t.txt", folders, masks, results);
        return results.texts();
    }
    // Each scan rewrites the log, so this shows only the latest scan's finds;
    // ResultsAndLogNameTheFileThatWasFound reads it after a second scan and sees one line.
    std::string log() const { return dir.read("log-t.txt"); }

    // cwd is declared after dir, so it is built once the folder exists and is destroyed before the
    // folder is.
    vxtest::TempDir dir;
    vxtest::CwdScope cwd{dir.path()};
    std::array<std::string, 11> savedFolders;
    int savedPause = 0;
};

} // namespace

TEST_F(LibScan, NothingFound) {
    dir.write("fmparam1.dat", "in ./ but the default masks are not local");
    // With no find, the list holds only the scanNothingFound line, and the log file is still
    // created, empty.
    EXPECT_EQ(scan(), std::vector<std::string>{scanNothingFound});
    EXPECT_TRUE(fs::exists(dir / "log-t.txt"));
    EXPECT_EQ(log(), "");
}

TEST_F(LibScan, UnsafeRequestsReturnAtOnce) {
    struct Case {
        const char *folders, *masks;
    };
    // Each request climbs with "..", starts at a root or a drive, or does so through a local "!"
    // mask or an archive name after "&". Each must return before writing a log or replacing the
    // folder table, leaving the caller's list as it was.
    const Case cases[] = {
        {"", "..\\x|"},
        {"", "c:\\x|"},
        {"a\\..\\|", ""},
        {"", "../x|"},
        {"../|", ""},
        {"/x/|", ""},
        {"", "!/x/y.dat|"},
        {".|", "./x|"},
        {"..&/x.vol&|", ""},
        {"data/&../a.vol&|", ""},
        {"data/|", "sub/../../x|"},
    };
    for (const auto& c : cases) {
        TStringList results;
        results.Add("b");
        results.Add("a");
        scanFlightModelFiles("t.txt", c.folders, c.masks, results);
        // The expected order is sorted ("a" before "b") even though "b" was added first.
        EXPECT_EQ(results.texts(), (std::vector<std::string>{"a", "b"})) << c.folders << c.masks;
        EXPECT_FALSE(fs::exists(dir / "log-t.txt")) << c.folders << c.masks;
        // Index 1 still holds the fixture's "data/multi/", so the request's folder list was never
        // applied.
        EXPECT_EQ(scanFolders[1], "data/multi/") << "table untouched";
    }
}

// The log goes to the current folder only, like every path of the request.
TEST_F(LibScan, LogNameCannotLeaveTheCurrentFolder) {
    // elsewhere is a second temporary folder outside the current one; each log name below would
    // reach it, or a sub-folder, through a path or a link.
    vxtest::TempDir elsewhere;
    fs::create_directory(dir / "log-sub");
    fs::create_symlink(elsewhere / "stolen.txt", dir / "log-dangling.txt");
    elsewhere.write("present.txt", "keep");
    fs::create_symlink(elsewhere / "present.txt", dir / "log-present.txt");
    // Spells a path to elsewhere relative to the current folder: "../", its last name, then
    // "/x.txt".
    const std::string up = "../" + fs::path(elsewhere.path()).filename().string() + "/x.txt";
    for (const std::string& name : {"/../.." + elsewhere.str() + "/x.txt", std::string("sub/x.txt"),
                                    up, std::string("dangling.txt"), std::string("present.txt")}) {
        TStringList results;
        // Each name is refused before any search, so the list stays empty; it does not even get
        // the nothing-found line.
        scanFlightModelFiles(name, "", "", results);
        EXPECT_EQ(results.Count(), 0) << name;
    }
    // Nothing was written under log-sub, through the link to present.txt, or at the dangling
    // link's target.
    EXPECT_TRUE(fs::is_empty(dir / "log-sub"));
    EXPECT_EQ(elsewhere.read("present.txt"), "keep");
    EXPECT_FALSE(fs::exists(elsewhere / "stolen.txt"));
    EXPECT_FALSE(fs::exists(elsewhere / "x.txt"));
    dir.write("inside.txt", "old");
    // A relative link inside the current folder: log-inner.txt leads to inside.txt, which the
    // empty log then overwrites.
    fs::create_symlink("inside.txt", dir / "log-inner.txt");
    TStringList results;
    scanFlightModelFiles("inner.txt", "", "", results);
    EXPECT_EQ(results.texts(), std::vector<std::string>{scanNothingFound});
    EXPECT_EQ(dir.read("inside.txt"), "") << "a link within the folder is followed";
}

// Nothing outside the folders searched is read: a file link, a folder link
// on a mask's path and an archive link that lead out of the folder searched
// are not followed; a link within the folder is.
TEST_F(LibScan, LinksLeadingOutOfTheSearchedFoldersAreNotFollowed) {
    vxtest::TempDir elsewhere;
    elsewhere.write("fmparam1.dat", "secret");
    elsewhere.write("multi/wingj001.dat", "secret");
    elsewhere.write("sub/cntrlj001.dat", "secret");
    elsewhere.write("far.vol", vxtest::buildVol({{"acspecs1.dat", "secret", 1}}));
    fs::create_directories(dir / "data");
    // Four links lead out of data/ to elsewhere: a file, two folders that masks with a folder part
    // reach, and the archive named in the folder entry; none of their "secret" bytes may appear.
    fs::create_symlink(elsewhere / "fmparam1.dat", dir / "data/fmparam1.dat");
    fs::create_symlink(elsewhere / "multi", dir / "data/multi");
    fs::create_symlink(elsewhere / "sub", dir / "data/sub");
    fs::create_symlink(elsewhere / "far.vol", dir / "data/far.vol");
    dir.write("data/store/foil.bin", "inner");
    // A relative link that stays inside data/. It is reported under the link's name with the size
    // and checksum of store/foil.bin's bytes, and it is logged by the link's path.
    fs::create_symlink("store/foil.bin", dir / "data/foilj001.dat");
    EXPECT_EQ(scan("data/&far.vol&|", "fmparam*?.dat|multi/wingj???.dat|foilj???.dat|"
                                      "sub/cntrlj???.dat|acspecs?.dat|"),
              std::vector<std::string>{fileLine("foilj001.dat", "inner")});
    EXPECT_EQ(log(), "data/foilj001.dat\n");
}

// A folder entry that is a link, or is reached through one, is the folder
// the caller named: it is searched wherever it leads, its archives too.
// Inside it, links that lead out of it are still not followed.
TEST_F(LibScan, AFolderEntryIsSearchedWhereverItsLinksLead) {
    vxtest::TempDir elsewhere, secret;
    elsewhere.write("wingj001.dat", "far");
    elsewhere.write("one.vol", vxtest::buildVol({{"foilj001.dat", "member", 1}}));
    secret.write("cntrlj001.dat", "secret");
    // cntrlj001.dat leads on to a third folder, outside the followed one, so it is not reported,
    // although StatusOfEmptyFile shows the default masks match cntrlj001.dat.
    fs::create_symlink(secret / "cntrlj001.dat", elsewhere / "cntrlj001.dat");
    // data is itself a link to elsewhere, so the entry "data/" is searched there and one.vol in it
    // is opened.
    fs::create_symlink(elsewhere.path(), dir / "data");
    dir.write("real/acspecs1.dat", "real");
    fs::create_symlink("real", dir / "alias");
    fs::create_directories(dir / "up");
    // up/alias reaches the same real folder as alias; acspecs1.dat is reported once, found first
    // through alias/ in table order.
    fs::create_symlink("../real", dir / "up/alias");
    const auto lines = scan("data/&one.vol&|alias/|up/alias/|");
    EXPECT_EQ(lines, (std::vector<std::string>{fileLine("acspecs1.dat", "real"),
                                               "foilj001.dat=6|" + crcText("member") + "|1",
                                               fileLine("wingj001.dat", "far")}));
    // Log order follows the search: the entry's disk file, then its archive member written as
    // "archive:member" without the folder, then the next entry's find.
    EXPECT_EQ(log(), "data/wingj001.dat\none.vol:foilj001.dat\nalias/acspecs1.dat\n");
}

// The results give the size and checksum of the file that was found, and the
// log names the folder it was found in: for a local mask, and for a mask with
// a folder part in a folder entry (whose folder holds another file of that
// name, which is not the one found).
TEST_F(LibScan, ResultsAndLogNameTheFileThatWasFound) {
    dir.write("wingj777.dat", "seven");
    dir.write("sub/acspecs2.dat", "ac two");
    // "!" masks are local and are searched only in the current folder; the log gives each find the
    // "./" prefix of the entry it was found through.
    EXPECT_EQ(scan("./|", "!wingj???.dat|!sub/acspecs?.dat|"),
              (std::vector<std::string>{fileLine("acspecs2.dat", "ac two"),
                                        fileLine("wingj777.dat", "seven")}));
    EXPECT_EQ(log(), "./wingj777.dat\n./sub/acspecs2.dat\n");

    // The file under data/Sub is the one the mask names; data/wingj001.dat has the same file name
    // but other bytes, so the checksum shows which one was read.
    dir.write("data/Sub/wingj001.dat", "the one found");
    dir.write("data/wingj001.dat", "another file");
    EXPECT_EQ(scan("data/|", "Sub/wingj???.dat|"),
              std::vector<std::string>{fileLine("wingj001.dat", "the one found")});
    // The folder part keeps its case in the log; only the file name is lower-cased.
    EXPECT_EQ(log(), "data/Sub/wingj001.dat\n");
}

// Folders are not files: "*" finds the folder itself, its parent and its
// sub-folders, none of which is reported.
TEST_F(LibScan, FoldersAreNotFound) {
    dir.write("data/a.dat", "A");
    fs::create_directories(dir / "data/sub.d");
    EXPECT_EQ(scan("data/|", "*|"), std::vector<std::string>{fileLine("a.dat", "A")});
    EXPECT_EQ(log(), "data/a.dat\n");
}

// An archive whose name block claims more than the file holds is listed
// from what is there; the scan goes on.
TEST_F(LibScan, ANameBlockLongerThanItsArchiveDoesNotEndTheScan) {
    std::string vol = vxtest::buildVol({{"wingj001.dat", "w1", 1}});
    vxtest::setLE32(vol, 24, 0x7FFFFFFFu); // the name block's length
    dir.write("data/one.vol", vol);
    dir.write("data/foilj001.dat", "f");
    // The member is still reported with its two bytes and their checksum, and the disk file is
    // still found; sorting puts foilj first.
    EXPECT_EQ(scan("data/&one.vol&|", "wingj???.dat|foilj???.dat|"),
              (std::vector<std::string>{fileLine("foilj001.dat", "f"),
                                        "wingj001.dat=2|" + crcText("w1") + "|1"}));
}

// An archive member claiming more bytes than the archive holds is listed with
// that length; the scan goes on.
TEST_F(LibScan, MemberLongerThanItsArchiveDoesNotEndTheScan) {
    std::string vol = vxtest::buildVol({{"wingj001.dat", "w1", 1}, {"wingj002.dat", "w2", 1}});
    const size_t dirPos = 32 + 4 + 26; // two names of 12 characters, each with its NUL
    uint32_t dataofs = 0;
    // Reads the first member's data offset, stored 4 bytes into its directory record, in host byte
    // order.
    std::memcpy(&dataofs, vol.data() + dirPos + 4, 4);
    // Sets three bytes of the first member's stored length to 0xFF. Its old length was 2, so the
    // top byte is 0 and the length read back is 0xFFFFFF, which is 16777215, as checked below.
    for (int i = 0; i < 3; ++i) vol[dataofs + 4 + i] = char(0xFF);
    dir.write("data/one.vol", vol);
    const auto lines = scan("data/&one.vol&|", "wingj???.dat|");
    ASSERT_EQ(lines.size(), 2u);
    // Only the name and the claimed length are pinned; the rest of that line is not checked.
    EXPECT_EQ(lines[0].rfind("wingj001.dat=16777215|", 0), 0u) << lines[0];
    // The second member's own length is intact, so it reports normally.
    EXPECT_EQ(lines[1], fileLine("wingj002.dat", "w2"));
}

TEST_F(LibScan, FolderListReplacesTheTable) {
    dir.write("a/wingj001.dat", "A");
    dir.write("data/wingj002.dat", "D");
    // b/ does not exist and is passed over; data/ is not searched, because the list replaced the
    // entries that held it.
    EXPECT_EQ(scan("a/|b/|"), std::vector<std::string>{fileLine("wingj001.dat", "A")});
    // The list fills entries from index 1 onward, and entries 3 to 10 are cleared.
    EXPECT_EQ(scanFolders[1], "a/");
    EXPECT_EQ(scanFolders[2], "b/");
    for (int k = 3; k <= 10; ++k) EXPECT_EQ(scanFolders[k], "") << k;
    // Entries 1 and 2 persist, so a later scan with no folder list still searches a/ and not
    // data/.
    EXPECT_EQ(scan(), std::vector<std::string>{fileLine("wingj001.dat", "A")});
}

TEST_F(LibScan, DefaultMasksAndFirstFindWins) {
    dir.write("data/multi/fmparam1.dat", "first");
    dir.write("data/fmparam1.dat", "later");
    dir.write("data/fmparam.dat", "needs a character after fmparam");
    dir.write("data/acspecs1.dat", "ac data");
    // data/multi/ comes before data/ in the table, so its fmparam1.dat is the one reported;
    // fmparam.dat matches no default mask.
    EXPECT_EQ(scan(), (std::vector<std::string>{fileLine("acspecs1.dat", "ac data"),
                                                fileLine("fmparam1.dat", "first")}));
    // Log lines come in search order, while results are sorted by name.
    EXPECT_EQ(log(), "data/multi/fmparam1.dat\ndata/acspecs1.dat\n");
}

TEST_F(LibScan, NamesAreReportedLowerCase) {
    dir.write("data/Wingj001.DAT", "w");
    // Case in the mask or on disk does not carry into the results or the log: Wingj001.DAT becomes
    // wingj001.dat in both.
    EXPECT_EQ(scan("", "Wingj???.DAT|"), std::vector<std::string>{fileLine("wingj001.dat", "w")});
    EXPECT_EQ(log(), "data/wingj001.dat\n");
}

TEST_F(LibScan, LocalMaskOnlyInTheCurrentFolder) {
    dir.write("sub/fmparam1.dat", "local");
    dir.write("data/sub/fmparam1.dat", "not searched");
    // The "!" mask is tried only in the current folder, so data/sub/fmparam1.dat is never read,
    // even though data/ is listed first.
    EXPECT_EQ(scan("data/|./|", "!sub/fmparam1.dat|"),
              std::vector<std::string>{fileLine("fmparam1.dat", "local")});
    EXPECT_EQ(log(), "./sub/fmparam1.dat\n");
}

TEST_F(LibScan, ArchivesAfterTheFolderAndEntryStripped) {
    dir.write("data/wingj001.dat", "disk");
    dir.write("data/one.vol", vxtest::buildVol({{"wingj001.dat", "member", 1},
                                                {"wingj002.dat", "m2", 1},
                                                {"FOILJ001.DAT", "upper", 1},
                                                {"foilj002.dat", "f2", 1}}));
    // This entry names one.vol after "&"; after the scan the table keeps only "data/".
    scanFolders = {"", "data/&one.vol&", "", "", "", "", "", "", "", "", ""};
    const auto results = scan();
    // wingj001.dat comes from disk, because the folder is searched before its archives and the
    // first find wins; the member FOILJ001.DAT is not reported, while foilj002.dat is.
    EXPECT_EQ(results, (std::vector<std::string>{"foilj002.dat=2|" + crcText("f2") + "|1",
                                                 fileLine("wingj001.dat", "disk"),
                                                 "wingj002.dat=2|" + crcText("m2") + "|1"}));
    EXPECT_EQ(log(), "data/wingj001.dat\none.vol:wingj002.dat\none.vol:foilj002.dat\n");
    EXPECT_EQ(scanFolders[1], "data/");
}

TEST_F(LibScan, ArchiveMemberSkippedWhenASeenNameBeginsWithIt) {
    dir.write("data/two.vol", vxtest::buildVol({{"wingj001.da", "x", 1}}));
    dir.write("data/wingj001.dat", "disk");
    // The doubled "&" and the absent missing.vol do not stop the scan.
    scanFolders = {"", "data/&&two.vol&missing.vol&", "", "", "", "", "", "", "", "", ""};
    // The member "wingj001.da" is skipped because the disk name wingj001.dat, already found,
    // begins with it.
    EXPECT_EQ(scan("", "wingj*|"), std::vector<std::string>{fileLine("wingj001.dat", "disk")});
}

TEST_F(LibScan, ResultsKeptAndPresetCounts) {
    dir.write("data/wingj001.dat", "w");
    dir.write("data/wingj002.dat", "x");
    // A preset name counts as already found, so wingj002.dat is not added.
    scanPreset.Add("wingj002.dat=whatever");
    TStringList results;
    results.Add("zzz");
    results.Add("aaa");
    scanFlightModelFiles("t.txt", "", "", results);
    // Lines already in the list stay, and the new line is placed among them in sorted order.
    EXPECT_EQ(results.texts(),
              (std::vector<std::string>{"aaa", fileLine("wingj001.dat", "w"), "zzz"}));
    TStringList again;
    again.Add("kept");
    dir.write("data/wingj001.dat", "");
    scanPreset.Add("wingj001.dat=");
    scanFlightModelFiles("t.txt", "", "", again);
    // Both data files are now preset, so nothing is added, and the preset finds also keep out the
    // nothing-found line.
    EXPECT_EQ(again.texts(), std::vector<std::string>{"kept"}); // no "nothing found" line
}

TEST_F(LibScan, StatusOfEmptyFile) {
    dir.write("data/cntrlj001.dat", "");
    // An empty file reports length 0, checksum 0 and status 0, unlike the final 1 of non-empty
    // files.
    EXPECT_EQ(scan(), std::vector<std::string>{"cntrlj001.dat=0|0|0"});
}

TEST_F(LibScan, EmptyMaskIsARangeErrorButTrailingBarIsFine) {
    dir.write("data/wingj001.dat", "w");
    // The empty piece after the last bar only ends the mask list.
    EXPECT_EQ(scan("data/|", "wingj*||"), std::vector<std::string>{fileLine("wingj001.dat", "w")});
    TStringList results;
    // An empty piece followed by another mask throws RangeError, but only after the masks before
    // it were searched.
    EXPECT_THROW(scanFlightModelFiles("t.txt", "data/|", "wingj*||x|", results), RangeError);
    // The line found by the earlier mask stays in the list after the throw.
    EXPECT_EQ(results.texts(), std::vector<std::string>{fileLine("wingj001.dat", "w")});
    EXPECT_EQ(log(), "data/wingj001.dat\n"); // the log is still written
}

TEST_F(LibScan, LogThatCannotBeCreatedFailsFirst) {
    fs::create_directory(dir / "log-t.txt");
    TStringList results;
    // A folder sits at the log's path; the FileError comes before any search, so no line is added,
    // not even the nothing-found line.
    EXPECT_THROW(scanFlightModelFiles("t.txt", "", "", results), FileError);
    EXPECT_EQ(results.Count(), 0);
}
