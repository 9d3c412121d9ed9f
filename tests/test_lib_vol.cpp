/*
 * Checks the ".vol" archive reader by writing archives from vxtest::buildVol into a temporary
 * folder and listing them with volListMatching or volListByList. Each test compares the
 * "name=length|checksum|flag" lines, the globals the reader leaves behind (volDirPos, volEnd,
 * volNamePos, volStrings, volNameBlock, volMain) and the exception a damaged archive raises. A
 * listing sets those globals, so each test reads them right after its own listing. The side-table
 * tests write landmark-shaped records and check which byte, default or RangeError sideTableByte
 * gives for indices inside, below and beyond the header's count.
 */
#include "support/crc32.h"
#include "support/errors.h"
#include "support/lib_vol.h"
#include "test_lib_volfixture.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vx;
using vxtest::VolMember;

using vxtest::setLE32;

namespace {

// Decimal text of the CRC-32 over all of s, the form the checksum takes between the two bars of a
// listed line.
std::string crcText(const std::string& s) {
    return std::to_string(crc32Of(s.data(), static_cast<int32_t>(s.size())));
}

// Flags 0 and 2 and the upper-case name are there to be filtered out or matched by case, and
// "empty.dat" gives a member of length 0.
const std::vector<VolMember> sampleMembers = {
    {"wingj001.dat", "xyz", 1}, {"FOILJ001.DAT", "foil data", 1}, {"empty.dat", "", 1},
    {"flag0.dat", "zero", 0},   {"flag2.dat", "two", 2},          {"fmparam1.dat", "fm", 1},
};

// Lists into a fresh TStringList, so lines from earlier calls never mix in, and returns the texts
// in list order.
std::vector<std::string> listing(const std::string& path, const std::string& mask) {
    TStringList list;
    volListMatching(path, mask, list);
    return list.texts();
}

// Writes a side-table file: a landmarkhead with the given count and record size, then one zeroed
// landmark per entry with only lmid[3] set. The records are always sizeof(landmark) long whatever
// recsize says, so a test can make the two disagree.
std::string sideTableFile(uint16_t count, uint16_t recsize, const std::vector<uint8_t>& sides) {
    landmarkhead head{};
    head.count = count;
    head.recsize = recsize;
    std::string out(reinterpret_cast<const char*>(&head), sizeof head);
    for (uint8_t side : sides) {
        landmark rec{};
        rec.lmid.at(3) = side;
        out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    return out;
}

} // namespace

// Only members whose flag is 1 are listed, in directory order rather than sorted; "FOILJ001.DAT"
// misses "*.dat" only by its case, and "flag0.dat" and "flag2.dat" never appear.
TEST(LibVol, ListsMatchingFlaggedMembersInDirectoryOrder) {
    vxtest::TempDir dir;
    dir.write("a.vol", vxtest::buildVol(sampleMembers));
    const std::string path = dir.str() + "/a.vol";
    EXPECT_EQ(
        listing(path, "*.dat"),
        (std::vector<std::string>{"wingj001.dat=3|" + crcText("xyz") + "|1", "empty.dat=0|0|1",
                                  "fmparam1.dat=2|" + crcText("fm") + "|1"}));
    EXPECT_TRUE(listing(path, "foilj???.dat").empty()); // case counts
    EXPECT_EQ(listing(path, "FOILJ???.DAT"),
              std::vector<std::string>{"FOILJ001.DAT=9|" + crcText("foil data") + "|1"});
    EXPECT_TRUE(listing(path, "flag*").empty());
}

TEST(LibVol, HeaderStateAndHighBytes) {
    vxtest::TempDir dir;
    dir.write("plain.vol", vxtest::buildVol(sampleMembers));
    dir.write("high.vol", vxtest::buildVol(sampleMembers, 0xAB));
    const auto plain = listing(dir.str() + "/plain.vol", "*");
    // Taken before the second listing, so the comparisons show that the high bytes left the
    // directory position and archive end as they were.
    const int32_t dirPos = volDirPos, end = volEnd;
    EXPECT_EQ(listing(dir.str() + "/high.vol", "*"), plain);
    EXPECT_EQ(volDirPos, dirPos);
    EXPECT_EQ(volEnd, end);
    // The name block starts after the "PVOL", "vhdr" and "vstr" tags, their three size fields and
    // the four-byte namelen: 7 × 4 = 28 bytes.
    EXPECT_EQ(volNamePos, 28);
    EXPECT_EQ(volEnd, static_cast<int32_t>(vxtest::buildVol(sampleMembers).size()));
    // The directory follows the name block and the "voli" tag and size: 28 + namelen + 8; for
    // these six names namelen is 69, so 105.
    EXPECT_EQ(volDirPos, 32 + 4 + volStrings.namelen);
    EXPECT_EQ(std::memcmp(volMain.tag, "PVOL", 4), 0);
}

TEST(LibVol, ListByListUsesTheCallersNames) {
    vxtest::TempDir dir;
    dir.write("a.vol", vxtest::buildVol(sampleMembers));
    const std::string path = dir.str() + "/a.vol";
    TStringList list;
    volListMatching(path, "nothing", list);
    // With volNames empty, no directory entry has a name to match, so nothing is listed.
    volNames.Clear();
    volListByList(path, "*", list);
    EXPECT_EQ(list.Count(), 0);
    // Names go by directory position, not by the archive's name block: "two" and "three" label the
    // second and third members, whose lengths and checksums appear under them, and "four" falls on
    // the flag-0 member.
    for (const char* n : {"one", "two", "three", "four"}) volNames.Add(n);
    volListByList(path, "t*", list);
    EXPECT_EQ(list.texts(),
              (std::vector<std::string>{"two=9|" + crcText("foil data") + "|1", "three=0|0|1"}));
    EXPECT_THROW(volListByList(dir.str() + "/missing.vol", "*", list), FileError);
    // volNames is global; clearing it keeps these names out of later tests.
    volNames.Clear();
}

TEST(LibVol, MemberCutShortKeepsItsListedLength) {
    vxtest::TempDir dir;
    // buildVol puts the last member's data at the archive's end, so dropping two bytes cuts
    // "abcdef" to "abcd": the line keeps the stated length 6 while the checksum covers only the
    // four bytes present.
    std::string bytes = vxtest::buildVol({{"last.dat", "abcdef", 1}});
    bytes.resize(bytes.size() - 2);
    dir.write("cut.vol", bytes);
    EXPECT_EQ(listing(dir.str() + "/cut.vol", "*"),
              std::vector<std::string>{"last.dat=6|" + crcText("abcd") + "|1"});
}

// A stated length beyond the whole archive is a member cut short too: it is
// listed with that length and the listing goes on.
TEST(LibVol, MemberLongerThanTheArchiveIsListedCutShort) {
    vxtest::TempDir dir;
    std::string bytes = vxtest::buildVol({{"a.dat", "aaa", 1}, {"b.dat", "bbb", 1}});
    const size_t dirPos = 32 + 4 + 12; // names "a.dat\0b.dat\0"
    uint32_t dataofs = 0;
    // Each 14-byte directory entry holds the name offset, then the data offset read here.
    std::memcpy(&dataofs, bytes.data() + dirPos + 4, 4);
    // The data offset points at the member's "VBLK" tag and its length field follows four bytes
    // later; 0x00FFFFFF is 16777215.
    setLE32(bytes, dataofs + 4, 0x00FFFFFFu); // a.dat claims 16 MB
    dir.write("long.vol", bytes);
    const auto lines = listing(dir.str() + "/long.vol", "*");
    ASSERT_EQ(lines.size(), 2u);
    // The checksum depends on how far the archive goes, so only the name and the stated length are
    // compared.
    EXPECT_EQ(lines[0].rfind("a.dat=16777215|", 0), 0u) << lines[0];
    // b.dat is reached through its own directory entry, so a.dat's claim does not shift it.
    EXPECT_EQ(lines[1], "b.dat=3|" + crcText("bbb") + "|1");
}

// A name block that claims more bytes than the archive holds is read as far
// as the archive goes (a short read is accepted), never sized beyond it, and
// the listing goes on.
TEST(LibVol, ANameBlockLongerThanTheArchiveIsReadAsFarAsItGoes) {
    vxtest::TempDir dir;
    std::string bytes = vxtest::buildVol({{"a.dat", "aaa", 1}, {"b.dat", "bbb", 1}});
    // Offset 24 is the namelen field just before the names.
    setLE32(bytes, 24, 0x7FFFFFFFu);
    dir.write("long.vol", bytes);
    EXPECT_EQ(listing(dir.str() + "/long.vol", "*"),
              (std::vector<std::string>{"a.dat=3|" + crcText("aaa") + "|1",
                                        "b.dat=3|" + crcText("bbb") + "|1"}));
    EXPECT_EQ(volStrings.namelen, 0x7FFFFFFF);
    // The names start at 28, so the block holds every byte from there to the end of the file.
    EXPECT_EQ(volNameBlock.size(), bytes.size() - 28) << "what the archive holds after it";
}

TEST(LibVol, DamagedArchivesAreRefused) {
    const std::string good = vxtest::buildVol({{"a.dat", "aaa", 1}, {"b.dat", "bbb", 1}});
    const size_t dirPos = 32 + 4 + 12; // names "a.dat\0b.dat\0"
    struct Case {
        const char* what;
        std::string bytes;
        bool rangeError;
    };
    // Only the bad name offset raises RangeError, after a.dat's line has been added; every other
    // case is refused with FileError.
    std::vector<Case> cases;
    cases.push_back({"short header", good.substr(0, 20), false});
    cases.push_back({"empty file", "", false});
    {
        std::string b = good;
        // Offset 20 is the "vstr" chunk's size field.
        setLE32(b, 20, 0x00FFFFF0u); // name-block chunk ends beyond the file
        cases.push_back({"chunk end outside", b, false});
    }
    {
        std::string b = good;
        setLE32(b, dirPos + 4, 0x7FFFFFF0u);
        cases.push_back({"member offset outside", b, false});
    }
    {
        std::string b = good;
        // Read as a signed 32-bit value, this offset is negative.
        setLE32(b, dirPos + 4, 0xFFFFFF00u);
        cases.push_back({"negative member offset", b, false});
    }
    {
        std::string b = good;
        // Directory entries are 14 bytes, so dirPos + 14 is the second entry's name offset, and
        // 500 lies beyond the 12-byte name block.
        setLE32(b, dirPos + 14, 500); // second name outside the block
        cases.push_back({"name offset outside", b, true});
    }
    vxtest::TempDir dir;
    for (const auto& c : cases) {
        dir.write("bad.vol", c.bytes);
        TStringList list;
        if (c.rangeError) {
            EXPECT_THROW(volListMatching(dir.str() + "/bad.vol", "*", list), RangeError) << c.what;
            EXPECT_EQ(list.Count(), 1) << "lines before the fault stay";
        } else {
            EXPECT_THROW(volListMatching(dir.str() + "/bad.vol", "*", list), FileError) << c.what;
        }
    }
    TStringList list;
    EXPECT_THROW(volListMatching(dir.str() + "/missing.vol", "*", list), FileError);
}

// sideTableByte(i) gives lmid[3] of record i for 1 ≤ i ≤ count, 10 for indices 0 and -5, and
// RangeError beyond the count; loading a missing file keeps the table loaded before.
TEST(LibSideTable, ReadsSideBytes) {
    vxtest::TempDir dir;
    dir.write("sides.dat", sideTableFile(3, 63, {1, 0, 7}));
    loadSideTable(dir.str() + "/sides.dat");
    EXPECT_EQ(sideTableHead.count, 3);
    EXPECT_EQ(sideTableByte(0), 10);
    EXPECT_EQ(sideTableByte(-5), 10);
    EXPECT_EQ(sideTableByte(1), 1);
    EXPECT_EQ(sideTableByte(2), 0);
    EXPECT_EQ(sideTableByte(3), 7);
    EXPECT_THROW(sideTableByte(4), RangeError);
    loadSideTable(dir.str() + "/missing.dat"); // changes nothing
    EXPECT_EQ(sideTableByte(3), 7);
}

TEST(LibSideTable, CountsBeyondTheFileReadAsZeroRecords) {
    vxtest::TempDir dir;
    // A count of 0 loads no records, even though the file holds one.
    dir.write("zero.dat", sideTableFile(0, 63, {5}));
    loadSideTable(dir.str() + "/zero.dat");
    EXPECT_TRUE(sideTableRecs.empty());
    EXPECT_EQ(sideTableByte(0), 10);
    // The header promises 60000 records; the file holds two.
    dir.write("liar.dat", sideTableFile(60000, 63, {4, 2}));
    loadSideTable(dir.str() + "/liar.dat");
    EXPECT_EQ(sideTableRecs.size(), 2u);
    EXPECT_EQ(sideTableByte(2), 2);
    // Records the header counts but the file lacks read as zero records.
    EXPECT_EQ(sideTableByte(3), 0);
    EXPECT_EQ(sideTableByte(60000), 0);
    EXPECT_THROW(sideTableByte(60001), RangeError);
    // A record size above 63 never reads beyond the 63-byte records.
    dir.write("wide.dat", sideTableFile(2, 200, {9, 8, 6, 5, 4, 3, 2}));
    loadSideTable(dir.str() + "/wide.dat");
    EXPECT_EQ(sideTableRecs.size(), 2u);
    // With recsize 200, records are still taken 63 bytes apart, so index 2 reads the second
    // written record (8); the count of 2 leaves the other five unread.
    EXPECT_EQ(sideTableByte(1), 9);
    EXPECT_EQ(sideTableByte(2), 8);
}
