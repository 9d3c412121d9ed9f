/*
 * Checks the landmark export. exportLine turns one record, its number and a mode into a line of
 * six cells (number, a file name chosen by mode, active state, coordinates, side, name) joined by
 * ", " in CSV or " " otherwise. exportText joins these lines for records 1 to the count, each
 * ended by a newline, and an unticked column leaves its cell empty but keeps its separator. The
 * window tests load two landmarks, tick boxes on TForm1 and press savelminfo, while the fixture's
 * dlg queues file answers and records requests, messages and error reports. The failure cases
 * check whether a message or an error report is given and that the old file and folder stay as
 * they were.
 */
#include "mainwindow_fixture.h"

#include "mapeditor/lmexport.h"
#include "support/fileio.h"
#include "support/rtlconv.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace vx;
using vxtest::MainWindowTest;
using vxtest::makeLandmark;
namespace fs = std::filesystem;

namespace {

// A latitude and longitude whose coordinate texts the cases below spell out.
const float lat7 = 49.70893478393555f, lon7 = 4.433165550231934f;

// Pads on the left to 13 characters, the width of each coordinate; longer text comes back
// unchanged.
std::string right13(const std::string& s) {
    return std::string(s.size() < 13 ? 13 - s.size() : 0, ' ') + s;
}

// Turns on every column the lines below show, with the separator chosen by csv and the last field
// off.
ExportColumns all(bool csv) {
    return {true, true, true, true, true, true, csv, false};
}

} // namespace

TEST(LandmarkExport, ColumnsAndSeparators) {
    const landmark alpha = makeLandmark("Alpha", lat7, lon7, 1, 1, 10);
    ExportColumns nameOnly;
    nameOnly.name = true;
    ExportColumns csvOnly;
    csvOnly.csv = true;
    struct Case {
        ExportColumns cols;
        int mode;
        std::string line;
    };
    const std::string coords = "EW " + right13("4.43316555") + " NS " + right13("49.70893478");
    // Every line has all six cells: no columns gives five bare separators, and mode 1 instead of 0
    // changes only the file-name cell.
    const Case cases[] = {
        {{}, 0, "     "},
        {csvOnly, 0, ", , , , , "},
        {nameOnly, 0, "     Alpha"},
        {all(true), 0, "  7 , lo02010a.dat, visible , " + coords + ", A, Alpha"},
        {all(false), 0, "  7  lo02010a.dat visible  " + coords + " A Alpha"},
        {all(false), 1, "  7  lo01010a.dat visible  " + coords + " A Alpha"},
    };
    for (const auto& c : cases) EXPECT_EQ(exportLine(alpha, 7, c.mode, c.cols), c.line);
    EXPECT_THROW(exportLine(alpha, 7, 2, {}), RangeError) << "the mode is read for every record";
}

TEST(LandmarkExport, CellTexts) {
    ExportColumns recnr;
    recnr.recnr = true;
    const landmark a = makeLandmark("A", 1, 1);
    // The number is right-aligned in three characters and followed by a space, then come the five
    // separators of the empty cells; 512 fills the width.
    EXPECT_EQ(exportLine(a, 1, 0, recnr), "  1      ");
    EXPECT_EQ(exportLine(a, 10, 0, recnr), " 10      ");
    EXPECT_EQ(exportLine(a, 512, 0, recnr), "512      ");

    ExportColumns side;
    side.side = true;
    struct Side {
        uint8_t byte;
        const char* text;
    };
    // Only a side byte of 0 gives "G"; 1, 2 and 255 all give "A".
    for (const Side s : {Side{0, "G"}, Side{1, "A"}, Side{2, "A"}, Side{255, "A"}})
        EXPECT_EQ(exportLine(makeLandmark("A", 1, 1, 0, s.byte), 1, 0, side),
                  "    " + std::string(s.text) + " ");

    ExportColumns hidden;
    hidden.hidden = true;
    struct Act {
        float lat, lon;
        const char* text;
    };
    // The state follows the latitude alone: above zero is "visible ", zero or below is "inactive"
    // whatever the longitude, and both texts are eight characters.
    for (const Act t : {Act{1, 1, "visible "}, Act{1, -1, "visible "}, Act{0, 0, "inactive"},
                        Act{-1, 1, "inactive"}, Act{-1, -1, "inactive"}})
        EXPECT_EQ(exportLine(makeLandmark("A", t.lat, t.lon), 1, 0, hidden),
                  "  " + std::string(t.text) + "   ");

    ExportColumns coords;
    coords.coords = true;
    // The longitude comes first after "EW" and the latitude after "NS", each right-aligned in 13
    // characters with its sign kept.
    EXPECT_EQ(exportLine(makeLandmark("A", -lat7, -lon7), 1, 0, coords),
              "   EW " + right13("-4.43316555") + " NS " + right13("-49.70893478") + "  ");
    // An all-zero record prints a plain "0", without decimals.
    EXPECT_EQ(exportLine(landmark{}, 1, 0, coords),
              "   EW " + right13("0") + " NS " + right13("0") + "  ");
    // Outside 0.00001 to 10^10 the text takes an exponent.
    EXPECT_EQ(exportLine(makeLandmark("A", 0x1p-21f, 1e10f), 1, 0, coords),
              "   EW " + right13("1E10") + " NS " + right13("4.768371582E-7") + "  ");

    // A name that fills its field has no NUL: all 40 characters.
    landmark full{};
    std::memset(full.name, 'n', sizeof full.name);
    ExportColumns name;
    name.name = true;
    EXPECT_EQ(exportLine(full, 1, 0, name), "     " + std::string(40, 'n'));
}

TEST(LandmarkExport, ActiveOnlyLeavesOutRecordsAtOrBelowLatitudeZero) {
    Tlm t{};
    t.rec(1) = makeLandmark("on", 1, 2);
    t.rec(2) = makeLandmark("off", -1, -2);
    t.rec(3) = landmark{};
    t.rec(4) = makeLandmark("west", 1, -2);
    t.head.count = 4;
    ExportColumns cols;
    cols.name = true;
    cols.recnr = true;
    cols.activeOnly = true;
    // With activeOnly, records 2 (latitude -1) and 3 (all zero) are left out, while record 4 stays
    // despite its negative longitude; the kept lines keep their table numbers 1 and 4.
    EXPECT_EQ(exportText(t, 0, cols), "  1      on\n  4      west\n");
    cols.activeOnly = false;
    EXPECT_EQ(exportText(t, 0, cols), "  1      on\n  2      off\n  3      \n  4      west\n");
    t.head.count = 0;
    // A count of 0 exports nothing, not even a newline.
    EXPECT_EQ(exportText(t, 0, cols), "");
}

namespace {

// Sets up the window with two landmarks, "Alpha" active and "Off" at latitude -1, and clicks
// loadpic so the export has them to write; the count of 2 is checked again after failed writes.
class ExportWindowTest : public MainWindowTest {
protected:
    TForm1& loaded() {
        standardData({makeLandmark("Alpha", lat7, lon7, 1, 1, 10), makeLandmark("Off", -1, -1)});
        TForm1& w = create();
        w.loadpic->click();
        return w;
    }
};

} // namespace

TEST_F(ExportWindowTest, WritesTheTickedColumnsToTheChosenFile) {
    TForm1& f = loaded();
    // Every export box starts unticked.
    for (ui::TCheckBox* c : {f.inc_recnr, f.inc_lo, f.inc_hidden, f.inc_coords, f.inc_LM_name,
                             f.csv, f.allORger, f.inc_actonly})
        EXPECT_FALSE(c->Checked()) << c->Name();
    f.inc_recnr->userToggle();
    f.inc_LM_name->userToggle();
    f.csv->userToggle();
    const fs::path out = cwd / "list.txt";
    // The queued answer is what the file dialog returns on the next savelminfo click.
    dlg->fileAnswers.push_back(out.string());
    f.savelminfo->click();
    ASSERT_EQ(dlg->fileRequests.size(), 1u);
    const FileDialogRequest& req = dlg->fileRequests[0];
    EXPECT_TRUE(req.save);
    // The dialog opens in the program folder's "LMdefault", offers "lndmrks4.txt" and asks before
    // overwriting.
    EXPECT_EQ(req.initialDir, (prog / "").string() + "/LMdefault");
    EXPECT_EQ(req.fileName, "lndmrks4.txt");
    EXPECT_EQ(req.title, "Save to a Lndmrks#.dat / mlf file");
    EXPECT_EQ(req.defaultExt, ".dat");
    EXPECT_TRUE(req.overwritePrompt);
    // CSV keeps all five separators, even though only the number and the name are ticked.
    EXPECT_EQ(vxtest::readFile(out), "  1 , , , , , Alpha\n  2 , , , , , Off\n");
    EXPECT_TRUE(dlg->messages.empty());

    // "inc_actonly" unticks "mark_hidden" and leaves out the inactive record.
    f.inc_actonly->userToggle();
    EXPECT_FALSE(f.inc_hidden->Checked());
    // Unticking "inc_actonly" ticks "inc_hidden" although it was unticked before, so the box is
    // set rather than restored.
    f.inc_actonly->userToggle();
    EXPECT_TRUE(f.inc_hidden->Checked());
    f.inc_actonly->userToggle();
    // With "inc_actonly" ticked, the user can still tick "inc_hidden", and the export then shows
    // the state cell for the one active record.
    f.inc_hidden->userToggle();
    EXPECT_TRUE(f.inc_hidden->Checked());
    dlg->fileAnswers.push_back(out.string());
    f.savelminfo->click();
    // The second save replaces the file: only "Alpha" remains, because "Off" is inactive.
    EXPECT_EQ(vxtest::readFile(out), "  1 , , visible , , , Alpha\n");
}

// The first click finds no queued answer and the second gets an empty name; both open the dialog,
// and neither writes the default file or shows a message.
TEST_F(ExportWindowTest, CancelOrAnEmptyNameWritesNothing) {
    TForm1& f = loaded();
    f.savelminfo->click();
    dlg->fileAnswers.push_back("");
    f.savelminfo->click();
    EXPECT_EQ(dlg->fileRequests.size(), 2u);
    EXPECT_TRUE(dlg->messages.empty());
    EXPECT_FALSE(fs::exists(cwd / "lndmrks4.txt"));
}

TEST_F(ExportWindowTest, NoTemplateMapOrModeSelectedIsRefused) {
    TForm1& f = loaded();
    // Each box is cleared in turn and restored afterwards, so only one is missing per click; the
    // message comes before any file dialog, so no request is recorded and the queued answer is
    // dropped unused.
    for (ui::TComboBox* box : {f.LMtemplate, f.mapchoice, f.mlfORmbf}) {
        const int keep = box->ItemIndex();
        box->setItemIndex(-1);
        dlg->fileAnswers.push_back((cwd / "never.txt").string());
        f.savelminfo->click();
        EXPECT_EQ(dlg->messages.back(), "Select a map, a mode and a template folder first...");
        EXPECT_TRUE(dlg->fileRequests.empty()) << box->Name();
        dlg->fileAnswers.clear();
        box->setItemIndex(keep);
    }
    EXPECT_FALSE(fs::exists(cwd / "never.txt"));
}

TEST_F(ExportWindowTest, AFailedWriteLeavesNoFileAndSaysSo) {
    TForm1& f = loaded();
    fs::create_directories(cwd / "adir");
    vxtest::writeFile(cwd / "afile", "keep");
    // A folder, a path under a plain file and a path under a missing folder all fail, and each
    // gives only the message, with no error report.
    for (const fs::path& target : {cwd / "adir", cwd / "afile" / "x.txt", cwd / "gone" / "x.txt"}) {
        dlg->messages.clear();
        dlg->fileAnswers.push_back(target.string());
        f.savelminfo->click();
        EXPECT_EQ(dlg->messages,
                  std::vector<std::string>{"something went wrong, could not create file"})
            << target;
        EXPECT_TRUE(dlg->errors.empty());
    }
    EXPECT_TRUE(fs::is_directory(cwd / "adir"));
    EXPECT_EQ(vxtest::readFile(cwd / "afile"), "keep");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(cwd)) ++entries;
    EXPECT_EQ(entries, 3) << "no temporary file is left behind"; // map, adir, afile
    // The landmark table still holds both records after the failures.
    EXPECT_EQ(lmfile.count(), 2);
}

// A file the user may not write cannot be made anew under its name, whether
// or not its folder takes new files: the export says so, as for a folder it
// cannot write into, and the old file stays whole. (Run as an unprivileged
// user: root may write any file.)
TEST_F(ExportWindowTest, AReadOnlyFileCannotBeCreatedAndStaysWhole) {
    TForm1& f = loaded();
    f.inc_LM_name->userToggle();
    // The root and cwd are set to 0755 so the unprivileged user can reach the folders below.
    fs::permissions(root.path(), static_cast<fs::perms>(0755));
    fs::permissions(cwd, static_cast<fs::perms>(0755));
    const struct {
        const char* folder;
        unsigned mode; // the folder's permission bits
    } cases[] = {{"open", 0777}, {"closed", 0755}};
    for (const auto& c : cases) {
        const fs::path out = cwd / c.folder / "ro.txt";
        fs::create_directory(cwd / c.folder);
        vxtest::writeFile(out, "keep");
        // 0644 lets only the owner write the file; the folder is 0777 in one case, so the
        // unprivileged user may add files there, and 0755 in the other.
        fs::permissions(out, static_cast<fs::perms>(0644));
        fs::permissions(cwd / c.folder, static_cast<fs::perms>(c.mode));
        dlg->fileAnswers = {out.string()};
        // 1: the export's own message alone; 2: the error dialog; 3: anything else.
        const int rc = vxtest::runAsNobody([&] {
            f.savelminfo->click();
            if (!dlg->errors.empty()) return 2;
            return dlg->messages ==
                           std::vector<std::string>{"something went wrong, could not create file"}
                       ? 1
                       : 3;
        });
        ASSERT_NE(rc, 99) << "cannot become an unprivileged user here";
        EXPECT_EQ(rc, 1) << c.folder;
        EXPECT_EQ(vxtest::readFile(out), "keep") << c.folder;
        // strayNames returns the entries other than "ro.txt", and none may be left in the folder.
        EXPECT_TRUE(vxtest::strayNames(cwd / c.folder, {"ro.txt"}).empty()) << c.folder;
    }
}

// An existing file that cannot be rewritten (here its flush fails) is not
// reported as a file that could not be made: the error names the reason, and
// the old file stays.
TEST_F(ExportWindowTest, AFailedRewriteOfAnExistingFileIsNoFailedCreate) {
    TForm1& f = loaded();
    const fs::path out = cwd / "list.txt";
    vxtest::writeFile(out, "keep");
    // The hook makes every flush fail with EIO; it is removed right after the click so that later
    // saves sync normally.
    setWriterSyncForTesting([](int, bool) {
        errno = EIO;
        return -1;
    });
    dlg->fileAnswers.push_back(out.string());
    f.savelminfo->click();
    setWriterSyncForTesting(nullptr);
    EXPECT_TRUE(dlg->messages.empty()) << dlg->messages.front();
    ASSERT_EQ(dlg->errors.size(), 1u);
    // The error report names both the file and strerror(EIO).
    EXPECT_NE(dlg->errors[0].find(out.string()), std::string::npos) << dlg->errors[0];
    EXPECT_NE(dlg->errors[0].find(std::strerror(EIO)), std::string::npos) << dlg->errors[0];
    EXPECT_EQ(vxtest::readFile(out), "keep");
}

// A file that exists but could not be written whole (a device is no file to
// write; a size limit cuts the write): the error report names the error, no
// "could not create" message, and the old file stays.
TEST_F(ExportWindowTest, AWriteErrorIsReportedNamingItAndKeepsTheOldFile) {
    TForm1& f = loaded();
    f.inc_LM_name->userToggle();
    const fs::path full = cwd / "full.txt", kept = cwd / "kept.txt";
    // A device of its own (every write: disk full), reached through a link: a
    // writer that replaced it would not touch the machine's one.
    const bool haveFull = ::mknod((cwd / "full.dev").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (haveFull) fs::create_symlink("full.dev", full);
    vxtest::writeFile(kept, "keep");
    struct Case {
        fs::path target;
        unsigned long sizeLimit; // 0: none
        const char* error;
    };
    // The device case must be refused as not a plain file; in the other, a 4-byte size limit is
    // smaller than the export text, so the write fails with "File too large".
    for (const Case& c : {Case{full, 0, "not a plain file"}, Case{kept, 4, "File too large"}}) {
        if (c.target == full && !haveFull) continue;
        dlg->messages.clear();
        dlg->errors.clear();
        dlg->fileAnswers.push_back(c.target.string());
        {
            // The limit lives only for the click, so the checks and later cases write without it.
            std::optional<vxtest::FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            f.savelminfo->click();
        }
        EXPECT_TRUE(dlg->messages.empty()) << c.target;
        ASSERT_EQ(dlg->errors.size(), 1u) << c.target;
        EXPECT_NE(dlg->errors[0].find(c.error), std::string::npos) << dlg->errors[0];
        EXPECT_NE(dlg->errors[0].find(c.target.string()), std::string::npos) << dlg->errors[0];
    }
    EXPECT_EQ(vxtest::readFile(kept), "keep");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(cwd)) ++entries;
    EXPECT_EQ(entries, haveFull ? 4 : 2) << "no temporary file is left behind"; // map, kept, full
    if (haveFull) {
        // fs::status follows the link, so this shows "full.txt" still leads to the device and was
        // not replaced by a plain file.
        EXPECT_EQ(fs::status(full).type(), fs::file_type::character);
    }
}

TEST_F(ExportWindowTest, ReplacesAnExistingFileWhole) {
    TForm1& f = loaded();
    const fs::path out = cwd / "list.txt";
    // The old 5000 bytes are longer than the new text, so any leftover tail of 'x' would show in
    // the comparison.
    vxtest::writeFile(out, std::string(5000, 'x'));
    f.inc_LM_name->userToggle();
    dlg->fileAnswers.push_back(out.string());
    f.savelminfo->click();
    EXPECT_EQ(vxtest::readFile(out), "     Alpha\n     Off\n");
}
