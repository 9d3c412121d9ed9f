// Every reader of a path from the user's folders opens a plain file only: a
// pipe, socket or device (or a link to one) is refused at once, without
// waiting for a writer or reading without end, and a file larger than its
// kind holds is not read whole. Each reader runs in a child process with a
// deadline and a memory bound, so a reader that regresses fails here.
#include "mapeditor/lmfile.h"
#include "objectviewer/lofile.h"
#include "support/crc32.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/lib_files.h"
#include "support/lib_patch.h"
#include "support/lib_rawfile.h"
#include "support/lib_vol.h"
#include "support/stringlist.h"
#include "testsupport.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace vx;
using vxtest::Special;

namespace {

// Exit codes of a reader's child.
constexpr int refused = 1, readSomething = 2, otherError = 3;

struct Reader {
    const char* name;
    std::function<void(const std::string&)> read; // FileError when it refuses
};

int outcome(const Reader& r, const std::string& path) {
    try {
        r.read(path);
        return readSomething;
    } catch (const FileError&) {
        return refused;
    } catch (const Error&) {
        return otherError;
    }
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"readFileBytes", [](const std::string& p) { readFileBytes(p, 100); }},
        {"readWholeFile", [](const std::string& p) { readWholeFile(p, 1 << 20, "a test file"); }},
        {"RawFile", [](const std::string& p) { RawFile f(p); }},
        {"list file", [](const std::string& p) { TStringList().LoadFromFile(p); }},
        {"landmark file", [](const std::string& p) { readLandmarkFile(p); }},
        {"object file",
         [](const std::string& p) {
             static TLOtab t;
             readObjectFile(p, t);
         }},
        {"picture", [](const std::string& p) { ui::TPicture().LoadFromFile(p); }},
        {"side table", [](const std::string& p) { loadSideTable(p); }},
        {"archive",
         [](const std::string& p) {
             TStringList l;
             volListMatching(p, "*", l);
         }},
        {"copy", [](const std::string& p) { copyFileBlocks(p, p + ".copy", false); }},
        {"checksum",
         [](const std::string& p) {
             int32_t status = 0;
             fileCrc32(p, status);
             if (status == -1) throw FileError("unreadable");
         }},
    };
    return all;
}

} // namespace

TEST(UsersFiles, EveryReaderRefusesPipesSocketsAndDevicesAtOnce) {
    vxtest::TempDir dir;
    for (Special kind : vxtest::allSpecials) {
        const fs::path path = dir / (std::string("special-") + std::to_string(int(kind)) + ".jpg");
        if (!vxtest::makeSpecial(path, kind)) {
            ASSERT_EQ(kind == Special::zeroDevice || kind == Special::linkToDevice, true)
                << vxtest::specialName(kind);
            continue; // no devices here
        }
        for (const Reader& r : readers()) {
            const vxtest::ChildEnd end = vxtest::runBounded([&] { return outcome(r, path); }, 30);
            EXPECT_EQ(end.code, refused)
                << r.name << ", " << vxtest::specialName(kind) << ": " << end;
        }
        EXPECT_FALSE(fs::exists(path.string() + ".copy")) << vxtest::specialName(kind);
    }
}

// A plain file of several gigabytes that takes no room: readers of whole
// files refuse it unread, readers of records take what they need of it.
TEST(UsersFiles, AFileLargerThanItsKindHoldsIsNotReadWhole) {
    vxtest::TempDir dir;
    const fs::path huge = dir / "huge.jpg";
    vxtest::makeSparseFile(huge, uint64_t(3) << 30);
    {
        // A header of landmark records, then zeros.
        std::fstream head(huge, std::ios::in | std::ios::out | std::ios::binary);
        head << vxtest::fileHeader(0, 63);
    }
    const struct {
        const char* reader;
        int expected;
    } cases[] = {{"readFileBytes", readSomething}, {"readWholeFile", refused},
                 {"list file", refused},           {"picture", refused},
                 {"object file", readSomething},   {"landmark file", readSomething}};
    for (const auto& c : cases) {
        const auto r = std::find_if(readers().begin(), readers().end(), [&](const Reader& x) {
            return x.name == std::string(c.reader);
        });
        ASSERT_NE(r, readers().end());
        const vxtest::ChildEnd end =
            vxtest::runBounded([&] { return outcome(*r, huge.string()); }, 30, 256);
        EXPECT_EQ(end.code, c.expected) << c.reader << ": " << end;
    }
    try {
        readWholeFile(huge.string(), 1 << 20, "any test file (1 MiB)");
        ADD_FAILURE() << "read whole";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to read file \"" + huge.string() +
                                             "\": it is larger than any test file (1 MiB)");
    }
    dir.write("small.txt", "a\nb\n");
    EXPECT_EQ(readWholeFile((dir / "small.txt").string(), 4, "x"), "a\nb\n");
    EXPECT_THROW(readWholeFile((dir / "small.txt").string(), 3, "x"), FileError);
}
