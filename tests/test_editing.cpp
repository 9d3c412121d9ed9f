/*
 * Tests the main window's landmark editing through its controls. The cases cover entering and
 * committing edit mode, the panel setters, bad numbers, undo, moving a record by a map click at
 * two zooms, the activation toggles, physical delete with its dump file, adding entries, and how
 * loading ends editing. EditingTest loads records through the fixture's standardData and the load
 * button, then compares raw bytes, one record at a time through bytesOf or the whole lmfile at
 * once, so any changed byte fails. A redraw is detected by painting a mark pixel and seeing
 * whether it survives. Dialog output is checked through dlg's messages and errors.
 */
#include "mainwindow_fixture.h"

#include "mapeditor/calibration.h"
#include "mapeditor/lmedit.h"
#include "mapeditor/mappick.h"
#include "support/helpers.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

using namespace vx;
using vxtest::MainWindowTest;
using vxtest::makeLandmark;
namespace fs = std::filesystem;

namespace {

// The colour markPicture paints at pixel 0,0; any full redraw replaces it, which redrawn()
// detects.
constexpr ui::TColor sentinel = 0xFE01FE;

// Every byte of the record, padding included, so a comparison misses no field.
std::string bytesOf(const landmark& r) {
    return {reinterpret_cast<const char*>(&r), sizeof r};
}

class EditingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // lat0 and lon0 are the point vxtest::mapMiddle gives for map 4, so the test records lie
        // on that map.
        std::tie(lat0, lon0) = vxtest::mapMiddle(4);
    }
    // Loads these records as lndmrks4.mlf, with two object files beside them.
    TForm1& loaded(const std::vector<landmark>& recs) {
        standardData(recs);
        // Two empty object files give the Lofile list names to offer; the setter test picks
        // lo020a1f.dat.
        vxtest::writeFile(prog / "LMdefault" / "lo020a1f.dat", "");
        vxtest::writeFile(prog / "LMdefault" / "lo02ff00.dat", "");
        TForm1& w = create();
        // Loading goes through the button, as a user would, so side effects of the load such as
        // the remLM caption take place.
        w.loadpic->click();
        return w;
    }
    std::vector<landmark> five() {
        // Records r1 to r5, each 0.01 degree further north at the same longitude; r3, for example,
        // lies at lat0 + 0.03.
        std::vector<landmark> v;
        for (int i = 1; i <= 5; ++i)
            v.push_back(makeLandmark(("r" + std::to_string(i)).c_str(),
                                     lat0 + 0.01f * static_cast<float>(i), lon0));
        return v;
    }
    // A full redraw restores the clean picture over this mark.
    void markPicture() { f().Image1->Canvas().setPixels(0, 0, sentinel); }
    bool redrawn() { return f().Image1->Canvas().Pixels(0, 0) != sentinel; }
    // Returns -1 when no item matches.
    int indexOf(const ui::TComboBox& c, const std::string& text) {
        for (int i = 0; i < c.Items().Count(); ++i)
            if (c.Items()[i] == text) return i;
        return -1;
    }
    // The controls that edit mode enables and normal mode disables.
    std::vector<ui::TControl*> panel() {
        TForm1& w = f();
        return {w.undoLM,     w.side,   w.Lotype,   w.Lofile,   w.lndmrkname,
                w.LMrotation, w.LMElev, w.eastcord, w.northcord};
    }
    // Edit mode also swaps the edLM caption and locks the pick list, so the selection cannot
    // change under an edit.
    void expectEditing(bool on) {
        EXPECT_EQ(f().editing, on);
        EXPECT_EQ(f().edLM->Caption(), on ? "Commit changes" : "Edit Landmark");
        EXPECT_EQ(f().lmpicklist->Enabled(), !on);
        for (ui::TControl* c : panel()) EXPECT_EQ(c->Enabled(), on) << c->Name();
    }
    float lat0 = 0, lon0 = 0;
};

} // namespace

TEST_F(EditingTest, EditAndCommitWithoutChangeKeepTheRecordsAndTheMap) {
    TForm1& w = loaded(five());
    // A byte copy of the whole landmark file, so the check after the commit covers the header and
    // every record.
    const std::string before(reinterpret_cast<const char*>(&lmfile), sizeof lmfile);
    // Row 2 is the third line, so its record is rec(3): rec counts from 1.
    w.lmpicklist->userClick(2);
    expectEditing(false);
    markPicture();
    w.edLM->click();
    expectEditing(true);
    EXPECT_EQ(w.editrec, 2);
    // Entering edit mode copies the selected record into undobuf.
    EXPECT_EQ(bytesOf(w.undobuf), bytesOf(lmfile.rec(3)));
    w.edLM->click();
    expectEditing(false);
    EXPECT_EQ(w.editrec, -1);
    // A commit without a change does not redraw the map.
    EXPECT_FALSE(redrawn());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lmfile), sizeof lmfile), before);
    EXPECT_EQ(w.lmpicklist->Items()[2], "3 r3") << "the short line form after a commit";
    EXPECT_EQ(w.lmpicklist->ItemIndex(), 2);

    // Outside edit mode the selectors change nothing, yet still redraw.
    w.side->setItemIndex(1);
    w.Lotype->setItemIndex(4);
    w.Lofile->setItemIndex(0);
    // Each handler is called directly through a member pointer, with the selectors set to other
    // values; each must redraw yet leave every byte as it was.
    for (auto handler : {&TForm1::chgSide, &TForm1::chgLotype, &TForm1::chgLofile}) {
        markPicture();
        (w.*handler)();
        EXPECT_TRUE(redrawn());
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lmfile), sizeof lmfile), before);
}

TEST_F(EditingTest, EditWithNoRowSelectedIsRefused) {
    TForm1& w = loaded(five());
    w.lmpicklist->setItemIndex(-1);
    // With no current row the edit button only shows the message and stays out of edit mode.
    w.edLM->click();
    expectEditing(false);
    EXPECT_EQ(w.editrec, -1);
    EXPECT_EQ(dlg->messages, std::vector<std::string>{"Select Landmark first..."});
}

TEST_F(EditingTest, SettersWriteTheirBytesAndDrawOnlyWhereTheyShould) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(1);
    w.edLM->click();
    landmark& r = lmfile.rec(2);
    const std::string line = w.lmpicklist->Items()[1];
    // Each case pairs an action on a control with the same change made to a copy by the library's
    // setter, plus whether a redraw is due.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void(landmark&)> expect;
        bool draws;
    };
    const Case cases[] = {
        {"side", [&] { w.side->userSelect(1); }, [](landmark& e) { setSide(e, 1); }, true},
        {"type", [&] { w.Lotype->userSelect(3); }, [](landmark& e) { setTypeCode(e, 3); }, true},
        {"object file", [&] { w.Lofile->userSelect(indexOf(*w.Lofile, "lo020a1f.dat")); },
         [](landmark& e) { setFromLofileName(e, "lo020a1f.dat"); }, true},
        {"elevation",
         [&] {
             // Leading spaces are accepted, and the value is taken when the box is left.
             w.LMElev->userSetText("   350");
             w.LMElev->userExit();
         },
         [](landmark& e) { e.elev = 350; }, false},
        {"rotation", [&] { w.LMrotation->userSelect(indexOf(*w.LMrotation, "45")); },
         [](landmark& e) { e.rota = 45; }, false},
        {"typed rotation",
         [&] {
             // Each keystroke's text: "3" and "36" read as entries, and are none.
             for (const char* typed : {"3", "36", "365", "7x"}) w.LMrotation->userSetText(typed);
         },
         [](landmark&) {}, false},
        {"name",
         [&] {
             w.lndmrkname->userSetText("Renamed");
             w.lndmrkname->userExit();
         },
         [](landmark& e) { setName(e, "Renamed"); }, false},
        {"east",
         [&] {
             // Pressing Enter makes the east box take its text; leading spaces are allowed here,
             // as are trailing ones in the north box below.
             w.eastcord->userSetText(" 2.5");
             w.eastcord->userKeyPress('\r');
         },
         [](landmark& e) { e.lon = 2.5f; }, false},
        {"north",
         [&] {
             w.northcord->userSetText("49.25 ");
             w.northcord->userKeyPress('\r');
         },
         [](landmark& e) { e.lat = 49.25f; }, false},
        {"east without Enter",
         [&] {
             w.eastcord->userSetText("3.5");
             // Any key other than Enter leaves the longitude as it was.
             w.eastcord->userKeyPress('1');
         },
         [](landmark&) {}, false},
    };
    for (const auto& c : cases) {
        // The expected record starts from the current bytes, so the cases build on one another and
        // each checks only its own change.
        landmark want = r;
        c.expect(want);
        markPicture();
        c.act();
        EXPECT_EQ(bytesOf(r), bytesOf(want)) << c.what;
        EXPECT_EQ(redrawn(), c.draws) << c.what;
        // Record 1 must still equal r1: no setter writes outside the edited record.
        EXPECT_EQ(bytesOf(lmfile.rec(1)), bytesOf(five()[0])) << c.what;
    }
    EXPECT_TRUE(dlg->messages.empty());
    // The pick list keeps its line until the commit.
    EXPECT_EQ(w.lmpicklist->Items()[1], line) << "no list refresh before the commit";
}

TEST_F(EditingTest, BadNumbersAreReported) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(0);
    w.edLM->click();
    landmark& r = lmfile.rec(1);
    // A trailing space makes the elevation invalid, unlike the north box's accepted "49.25 ". elev
    // is set to 5 first so that the -1 written on failure shows.
    for (const char* bad : {"350 ", "12a"}) {
        r.elev = 5;
        w.LMElev->userSetText(bad);
        w.LMElev->userExit();
        // The unary plus hands EXPECT_EQ a copy of the field instead of a reference to it.
        EXPECT_EQ(+r.elev, -1.0f) << bad;
    }
    const float lon = r.lon;
    // A decimal comma is refused and the longitude stays; the message text differs from the
    // elevation box's.
    w.eastcord->userSetText("1,5");
    w.eastcord->userKeyPress('\r');
    EXPECT_EQ(+r.lon, lon);
    EXPECT_EQ(dlg->messages,
              (std::vector<std::string>{"Not a number, try again...", "Not a number, try again...",
                                        "not a number...."}));
    // A name whose pairs are not hexadecimal ends the handler with the error.
    w.Lofile->Items().Add("lo02zz00.dat");
    w.Lofile->userSelect(indexOf(*w.Lofile, "lo02zz00.dat"));
    EXPECT_EQ(dlg->errors.size(), 1u);
}

TEST_F(EditingTest, UndoRestoresAllBytesAndStaysInEditMode) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(3);
    const std::string original = bytesOf(lmfile.rec(4));
    w.edLM->click();
    // Two rounds check that undo works again after an earlier undo, without leaving edit mode.
    for (int round = 0; round < 2; ++round) {
        w.side->userSelect(1);
        w.Lotype->userSelect(5);
        w.lndmrkname->userSetText("Changed");
        w.lndmrkname->userExit();
        w.LMElev->userSetText("77");
        w.LMElev->userExit();
        // The map click while editing moves the record, so its position differs from the original
        // as well.
        w.Image1->userMouseDown(ui::mbLeft, {}, 1000, 700);
        ASSERT_NE(bytesOf(lmfile.rec(4)), original);
        w.undoLM->click();
        EXPECT_EQ(bytesOf(lmfile.rec(4)), original) << "round " << round;
        expectEditing(true);
        EXPECT_EQ(w.lndmrkname->Text(), "r4") << "the display shows the record again";
    }
}

// At full size image and picture pixels coincide; at half size they do not.
TEST_F(EditingTest, MapClickWhileEditingMovesTheEditedRecordAtAnyZoom) {
    TForm1& w = loaded(five());
    const latlong& m = maptab[4];
    struct Case {
        int position, W, H; // zoom bar and the image size it gives
    };
    // Zoom positions 4000 and 2000 give a 4000 x 3000 and a 2000 x 1500 image, so the same click
    // lands on different map points.
    for (const Case c : {Case{4000, 4000, 3000}, Case{2000, 2000, 1500}}) {
        w.zoombar->userSetPosition(c.position);
        ASSERT_EQ(w.Image1->Width(), c.W);
        ASSERT_EQ(w.Image1->Height(), c.H);
        w.lmpicklist->userClick(1);
        w.edLM->click();
        const std::string memo = w.LMdata->Text();
        const int X = 700, Y = 400;
        w.Image1->userMouseDown(ui::mbLeft, {}, X, Y);
        // The click's map point: at 4000 x 3000, X = 700 lies 0.175 of lonRange east of westLon
        // and Y = 400 lies 400/3000 of latRange south of northLat. At half size both fractions
        // double.
        const double lat = static_cast<double>(m[northLat] - Y * (m[latRange] / c.H));
        const double lon = static_cast<double>(m[westLon] + X * (m[lonRange] / c.W));
        const long double cosRatio = std::cos(lat * M_PI / 180) / std::cos(m[midLat] * M_PI / 180);
        // The stored longitude is moved by this many picture pixels: 1000 minus 1000 times the
        // ratio of the cosines of the click's latitude and of midLat, rounded. A ratio of 0.998,
        // for example, gives 2 pixels, which at width W adds 2 * lonRange / W.
        const int shift = static_cast<int>(std::nearbyint(1000 - 1000 * cosRatio));
        EXPECT_FLOAT_EQ(lmfile.rec(2).lat, static_cast<float>(lat)) << c.W;
        EXPECT_FLOAT_EQ(lmfile.rec(2).lon, static_cast<float>(lon + shift * m[lonRange] / c.W))
            << c.W;
        EXPECT_EQ(w.lmpicklist->ItemIndex(), 1);
        // The move leaves the memo alone.
        EXPECT_EQ(w.LMdata->Text(), memo);
        w.edLM->click();
        // Picked again where it now lies: its point is the click moved by the shift.
        w.lmpicklist->userClick(4);
        // After another row was selected, a pick two pixels right of the first click must find row
        // 1 again.
        w.Image1->userMouseDown(ui::mbLeft, {}, X + 2, Y);
        EXPECT_EQ(w.lmpicklist->ItemIndex(), 1) << c.W;
    }
}

TEST_F(EditingTest, ActivationOnMixedSelectionsAndTheCaptionRule) {
    std::vector<landmark> recs = {makeLandmark("on", lat0, lon0),
                                  makeLandmark("off", -(lat0 + 0.1f), -lon0),
                                  makeLandmark("blank", 0, 0)};
    TForm1& w = loaded(recs);
    EXPECT_EQ(w.remLM->Caption(), "De-activate Landmark") << "the load sets the caption";
    // The first row gets a plain click and the others Ctrl-clicks, so the last row given becomes
    // the current one.
    auto select = [&](std::initializer_list<int> rows) {
        bool first = true;
        for (int row : rows) {
            w.lmpicklist->userClick(row, first ? ui::TShiftState{} : ui::TShiftState{.ctrl = true});
            first = false;
        }
    };
    // rec counts from 1, so active(1) is row 0.
    auto active = [](int i) { return !isDeactivated(lmfile.rec(i)); };

    select({0, 1}); // the current row is the de-activated one
    markPicture();
    // deactobjs works on all marked rows: the already de-activated record stays de-activated, and
    // the caption does not change.
    w.deactobjs->click();
    EXPECT_FALSE(active(1));
    EXPECT_TRUE(active(2));
    EXPECT_EQ(w.remLM->Caption(), "De-activate Landmark");
    EXPECT_TRUE(redrawn());

    select({1, 0}); // current row 0 is de-activated now: the toggle re-activates both
    w.remLM->click();
    EXPECT_TRUE(active(1));
    EXPECT_TRUE(active(2));
    // Re-activation gives back the positive latitude the record was made with.
    EXPECT_EQ(+lmfile.rec(2).lat, lat0 + 0.1f);
    EXPECT_EQ(w.remLM->Caption(), "De-activate Landmark");

    w.reactobjs->click();
    EXPECT_TRUE(active(1) && active(2));
    // The record is flipped by hand, so the next toggle meets one active and one de-activated
    // record.
    lmfile.rec(2).lat = -lmfile.rec(2).lat;
    lmfile.rec(2).lon = -lmfile.rec(2).lon;
    select({1, 0}); // current row active: the toggle flips both
    w.remLM->click();
    EXPECT_FALSE(active(1));
    EXPECT_TRUE(active(2));
    select({1});
    w.remLM->click();
    EXPECT_FALSE(active(2));
    // After the toggle on row 1 alone, the caption follows that record, now de-activated.
    EXPECT_EQ(w.remLM->Caption(), "Activate Landmark");

    select({2}); // the blank record stays at 0 and leaves the caption alone
    w.deactobjs->click();
    EXPECT_EQ(+lmfile.rec(3).lat, 0.f);
    EXPECT_EQ(w.remLM->Caption(), "Activate Landmark");

    // A map pick sets the caption from the record it finds.
    const MapSizes sz = w.sizes();
    // Record 1 is put back at the map point so that the click below finds it.
    lmfile.rec(1).lat = lat0;
    lmfile.rec(1).lon = lon0;
    w.Image1->userMouseDown(ui::mbLeft, {}, lonLatToX(4, sz, lon0, lat0), latToY(4, sz, lat0));
    EXPECT_EQ(w.lmpicklist->ItemIndex(), 0);
    EXPECT_EQ(w.remLM->Caption(), "De-activate Landmark");

    w.lmpicklist->setItemIndex(-1);
    const std::string before(reinterpret_cast<const char*>(&lmfile), sizeof lmfile);
    dlg->messages.clear();
    w.remLM->click();
    w.deactobjs->click();
    w.reactobjs->click();
    // With no row selected, each of the three buttons shows the same message and the file keeps
    // every byte.
    EXPECT_EQ(dlg->messages, std::vector<std::string>(3, "Select Landmark first..."));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lmfile), sizeof lmfile), before);
}

// The toggle follows the selected record: at latitude 0 (a blank record) it
// is not de-activated, so the toggle de-activates the other marked rows.
TEST_F(EditingTest, ToggleOnARecordAtLatitudeZeroDeactivatesTheOthers) {
    TForm1& w = loaded({makeLandmark("on", lat0, lon0), makeLandmark("also on", lat0, lon0 + 0.1f),
                        makeLandmark("blank", 0, 0)});
    w.lmpicklist->userClick(0);
    w.lmpicklist->userClick(1, {.ctrl = true});
    w.lmpicklist->userClick(2, {.ctrl = true}); // the current row: lat 0
    w.remLM->click();
    EXPECT_TRUE(isDeactivated(lmfile.rec(1)));
    EXPECT_TRUE(isDeactivated(lmfile.rec(2)));
    // The blank record itself stays at latitude 0.
    EXPECT_EQ(+lmfile.rec(3).lat, 0.f);
}

TEST_F(EditingTest, StartCaptionOfTheActivationButton) {
    TForm1& w = create();
    // Before any load the button keeps its starting caption.
    EXPECT_EQ(w.remLM->Caption(), "activate / deactivate LM's");
}

TEST_F(EditingTest, PhysicalDeleteClosesUpAndDumps) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(1);
    // Rows 1 and 3, holding r2 and r4, are removed.
    w.lmpicklist->userClick(3, {.ctrl = true});
    markPicture();
    w.erasobjs->click();
    EXPECT_FALSE(redrawn());
    EXPECT_TRUE(dlg->messages.empty());
    ASSERT_EQ(lmfile.count(), 3);
    const auto recs = five();
    // The remaining records close up: slot 2 now holds r3, and the freed slot 4 is zeroed.
    EXPECT_EQ(bytesOf(lmfile.rec(2)), bytesOf(recs[2]));
    EXPECT_EQ(bytesOf(lmfile.rec(4)), bytesOf(landmark{}));
    EXPECT_EQ(w.lmpicklist->Items().Count(), 3);
    EXPECT_EQ(w.lmpicklist->ItemIndex(), 0);
    const std::string dump = vxtest::readFile(cwd / "lndmrks5.dat");
    EXPECT_EQ(dump, vxtest::landmarkFile({recs[0], recs[2], recs[4]}));
    // The dump is 289 bytes: a 100-byte header and three 63-byte records, the same sizes the save
    // test further down reads by.
    EXPECT_EQ(dump.size(), 289u);
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd), fs::directory_iterator{}), 2)
        << "the map picture and the dump, no temporary file";

    // Nothing selected: the records stay and the dump is written all the same.
    fs::remove(cwd / "lndmrks5.dat");
    // Deleting with no selection still writes the dump, identical to the one removed.
    w.lmpicklist->setItemIndex(-1);
    w.erasobjs->click();
    EXPECT_EQ(lmfile.count(), 3);
    EXPECT_EQ(vxtest::readFile(cwd / "lndmrks5.dat"), dump);
}

TEST_F(EditingTest, FailedDumpIsReportedAndMemoryKeepsTheDelete) {
    TForm1& w = loaded(five());
    fs::create_directory(cwd / "lndmrks5.dat"); // nothing can be renamed over a folder
    w.lmpicklist->userClick(0);
    w.erasobjs->click();
    EXPECT_EQ(dlg->errors.size(), 1u);
    // The delete stays in memory: five records less one gives 4, and the list matches.
    EXPECT_EQ(lmfile.count(), 4);
    EXPECT_EQ(w.lmpicklist->Items().Count(), 4);
    EXPECT_TRUE(fs::is_directory(cwd / "lndmrks5.dat"));
    // Only the map picture and the folder remain, so no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd), fs::directory_iterator{}), 2);
}

TEST_F(EditingTest, AddAppendsANewEntry) {
    std::vector<landmark> ten;
    // Ten records at one spot; row 4, which is record 5, is being edited when the add comes.
    for (int i = 0; i < 10; ++i) ten.push_back(makeLandmark("x", lat0, lon0));
    TForm1& w = loaded(ten);
    w.lmpicklist->userClick(4);
    w.edLM->click();
    markPicture();
    w.addLM->click();
    EXPECT_FALSE(redrawn());
    EXPECT_EQ(lmfile.count(), 11);
    // The new record goes after the last, as rec(11), and its line "10 New entry" is selected.
    EXPECT_EQ(nameText(lmfile.rec(11)), "New entry");
    EXPECT_EQ(w.lmpicklist->Items()[10], "10 New entry");
    EXPECT_EQ(w.lmpicklist->ItemIndex(), 10);
    EXPECT_EQ(dlg->messages.back(), "Click Edit and then on the map to re-locate..");
    expectEditing(true);
    EXPECT_EQ(w.editrec, 4) << "the edit stays with its record";
}

// "Add Landmark" during an edit selects the new row: the setters of the
// selected record (rotation, east, north) write into the new record, the
// edited one keeps its values.
TEST_F(EditingTest, AfterAnAddTheSelectedRecordSettersWriteTheNewRecord) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(1);
    w.edLM->click();
    w.addLM->click();
    ASSERT_EQ(w.lmpicklist->ItemIndex(), 5);
    // The edited record's bytes before the setters run.
    const landmark edited = lmfile.rec(2);
    w.LMrotation->userSelect(indexOf(*w.LMrotation, "45"));
    w.eastcord->userSetText(" 2.5");
    w.eastcord->userKeyPress('\r');
    w.northcord->userSetText("49.25");
    w.northcord->userKeyPress('\r');
    EXPECT_EQ(+lmfile.rec(6).rota, 45.f);
    EXPECT_EQ(+lmfile.rec(6).lon, 2.5f);
    EXPECT_EQ(+lmfile.rec(6).lat, 49.25f);
    EXPECT_EQ(bytesOf(lmfile.rec(2)), bytesOf(edited));
}

TEST_F(EditingTest, AddToAnEmptyList) {
    TForm1& w = loaded({});
    w.addLM->click();
    EXPECT_EQ(lmfile.count(), 1);
    EXPECT_EQ(w.lmpicklist->Items()[0], "0 New entry");
}

TEST_F(EditingTest, AddIsRefusedWhenFullOrWithoutAMap) {
    // 512 records fill the file, so the first add is refused as full.
    TForm1& w = loaded(std::vector<landmark>(512, makeLandmark("x", lat0, lon0)));
    ASSERT_EQ(w.lmpicklist->Items().Count(), 512);
    const std::string before(reinterpret_cast<const char*>(&lmfile), sizeof lmfile);
    w.addLM->click();
    // Only the count and the list are cut back. The record in slot 512 stays, and the last check
    // uses it to show that the refused add wrote nothing.
    lmfile.head.count = 511; // one slot free, but no map to place the entry by
    w.lmpicklist->Items().Delete(511);
    // With no map selected, the second add is refused for want of a map.
    w.mapchoice->setItemIndex(-1);
    w.addLM->click();
    ASSERT_EQ(dlg->messages.size(), 2u);
    EXPECT_NE(dlg->messages[0].find("full"), std::string::npos) << dlg->messages[0];
    EXPECT_NE(dlg->messages[1].find("map"), std::string::npos) << dlg->messages[1];
    EXPECT_EQ(lmfile.count(), 511);
    EXPECT_EQ(w.lmpicklist->Items().Count(), 511);
    EXPECT_EQ(bytesOf(lmfile.rec(512)), bytesOf(makeLandmark("x", lat0, lon0)));
    EXPECT_TRUE(dlg->errors.empty());
}

// Undo must never carry a record of the file edited before into the file loaded since.
TEST_F(EditingTest, LoadingOrReloadingEndsEditMode) {
    TForm1& w = loaded(five());
    w.lmpicklist->userClick(1);
    w.edLM->click();
    // A change made during the edit, which an undo would otherwise restore into the file loaded
    // next.
    w.lndmrkname->userSetText("Mine");
    w.lndmrkname->userExit();
    const std::vector<landmark> other = {makeLandmark("o1", lat0, lon0),
                                         makeLandmark("o2", lat0, lon0)};
    // Another file is written under the same name, and the next click loads it.
    vxtest::writeFile(prog / "LMdefault" / "lndmrks4.mlf", vxtest::landmarkFile(other));
    w.loadpic->click();
    expectEditing(false);
    EXPECT_EQ(w.editrec, -1);
    // Neither the undo button nor undoVexton may change the new file's record 2.
    w.undoLM->click();
    w.undoVexton();
    EXPECT_EQ(bytesOf(lmfile.rec(2)), bytesOf(other[1]));
    // Editing starts afresh on the new file.
    w.lmpicklist->userClick(0);
    w.edLM->click();
    // The new edit's undo copy comes from the new file.
    EXPECT_EQ(bytesOf(w.undobuf), bytesOf(other[0]));
    // "reload map" loads the file again: the same holds.
    w.remap->click();
    expectEditing(false);
    EXPECT_EQ(w.editrec, -1);
}

// Entering and leaving the name and elevation boxes without typing, then
// committing and saving, must leave the edited record as it was: the panel
// shows the record being edited, also when the last display showed another
// ("reload map" puts the selection back without showing it; "Add Landmark"
// selects its new row without showing it).
TEST_F(EditingTest, LeavingTheBoxesUntouchedSavesTheEditedRecordUnchanged) {
    std::vector<landmark> recs = five();
    // Elevations run from 100 to 500, so an elevation box that was left blank or reset would show
    // in the saved bytes.
    for (size_t i = 0; i < recs.size(); ++i) recs[i].elev = 100.f * float(i + 1);
    TForm1& w = loaded(recs);
    const struct {
        const char* steps;
        std::function<void()> select; // selects the row that is then edited
        int row;
    } cases[] = {
        {"reload map",
         [&] {
             w.lmpicklist->userClick(2);
             w.remap->click();
         },
         2},
        {"Add Landmark",
         [&] {
             w.lmpicklist->userClick(2);
             w.addLM->click();
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Each round starts from the file on disk, so one round's add does not carry into the
        // next.
        w.loadpic->click(); // the file as it is on disk
        c.select();
        // In the add case the selection is the new row 5, which is record 6.
        ASSERT_EQ(w.lmpicklist->ItemIndex(), c.row);
        const landmark edited = lmfile.rec(c.row + 1);
        w.edLM->click();
        // The panel must show the record being edited, not the one the last display showed.
        EXPECT_EQ(w.lndmrkname->Text(), nameText(edited));
        EXPECT_EQ(w.LMElev->Text(), floatStr(edited.elev, 10, 0));
        for (ui::TEdit* box : {w.lndmrkname, w.LMElev}) {
            box->userEnter();
            box->userExit();
        }
        w.edLM->click();
        EXPECT_EQ(bytesOf(lmfile.rec(c.row + 1)), bytesOf(edited));
        const fs::path out = cwd / "saved.dat";
        // The save dialog answers with this path.
        dlg->fileAnswers.push_back(out.string());
        w.savelms->click();
        const std::string saved = vxtest::readFile(out);
        // The record for row r starts at byte 100 + 63 * r: row 2 occupies bytes 226 to 288, and
        // row 5 bytes 415 to 477.
        ASSERT_GE(saved.size(), 100u + 63u * size_t(c.row + 1));
        EXPECT_EQ(saved.substr(100 + 63 * size_t(c.row), 63), bytesOf(edited));
    }
    EXPECT_TRUE(dlg->errors.empty());
}
