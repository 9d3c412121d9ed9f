// The viewer window: its components, loading and saving object files on both
// roads, the lists, the icons, and the main window's reload and hand-over.
#include "loview_fixture.h"

#include "objectviewer/iconmasks.h"
#include "objectviewer/lolines.h"
#include "support/fileio.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace vx;
using vxtest::LoviewTest;
namespace fs = std::filesystem;
using vxtest::Special;

namespace {

// Returns the visible text of the named component, trying button, check box, label and menu item
// captions in turn and then an edit box's text, so that one call covers every row of the caption
// table below. A name that matches none of these kinds, or no component at all, gives "<no name>",
// which differs from every expected caption and so shows the missing name in the failure.
std::string captionOf(const ui::TForm& form, const std::string& name) {
    // When findAny finds nothing, every dynamic_cast of the null pointer also gives null, so each
    // branch is skipped and the fallback text is returned.
    const ui::TComponent* c = form.findAny(name);
    if (auto* b = dynamic_cast<const ui::TButton*>(c)) return b->Caption();
    if (auto* x = dynamic_cast<const ui::TCheckBox*>(c)) return x->Caption();
    if (auto* l = dynamic_cast<const ui::TLabel*>(c)) return l->Caption();
    if (auto* m = dynamic_cast<const ui::TMenuItem*>(c)) return m->Caption();
    if (auto* e = dynamic_cast<const ui::TEdit*>(c)) return e->Text();
    return "<no " + name + ">";
}

} // namespace

TEST_F(LoviewTest, FormHoldsEveryComponentWithItsCaption) {
    create();
    // Each row pairs a component name with its caption. The comparison is exact, so spacing
    // counts, such as the leading space of " save LO to txt" and the double spaces in "rotlm" and
    // "mvmany".
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"locfile", "Manual chosen file loaded"},
        {"customload", "Choose lo file manually"},
        {"lopickLab", "Double click to load"},
        {"savelo", "Save LO object"},
        {"savelotxt", " save LO to txt"},
        {"loadcustgfx", "Load custom gfx"},
        {"Label1", "View parameters"},
        {"magnifact", "magnifact"},
        {"magxyLab", "draw/nodraw"},
        {"amagxylab", "amagxylab"},
        {"scbarLab", "SCbar pos"},
        {"StaticText1", "Manual LM rota 4 obj"},
        {"manrotlm", "Manual rotate LM"},
        {"rotlm", "Rotate x,y loc of obj  with LM rota"},
        {"rotobj", "Rotate obj ITSELF with LO rotation"},
        {"follow", "Follow active object"},
        {"gocenter", "Center"},
        {"showpics", "Show Icons"},
        {"cvasz", "5000"},
        {"hack90180", "hack90-180-270"},
        {"debug1only", "1 obj only"},
        {"turn90", "turn obj 90 extra"},
        {"BitBtn1", "BitBtn1"},
        {"percbmp", "perc"},
        {"canceledit", "Cancel edit"},
        {"editOnOff", "edit Off"},
        {"lobjectsLab", "Change existing object or Add objects to center"},
        {"saveobjs", "Save objects to lofile"},
        {"cpobjs", "Copy objects => worklist"},
        {"paste2landmark", "Paste 2 landmark"},
        {"mvselected", "move selected"},
        {"cpsel", "cp selected"},
        {"delsel", "Del selected"},
        {"savedat", "Save to dat file."},
        {"add2lndmrk", "Add 2 landmark"},
        {"chgobj", "Start moving 1 object (shift key + mouse)"},
        {"stopedit", "Stop moving 1 object"},
        {"mvcancel", "Cancel move selected"},
        {"hideobj", "Hide obj in game"},
        {"allowrotobj", "Allow rotation"},
        {"keepcenter", "Keep cur obj centered"},
        {"cp2worklist", "Copy object to worklist"},
        {"mvmany", "Copy + Move  selected on worklist. hold alt+mouse"},
        {"mvmanyconfirm", "Confirm move (worklist)"},
        {"mvmanycancel", "Cancel move (worklist)"},
        {"Addobj", "Add object"},
        {"chgobjtype", "Change object type"},
    };
    // Streaming the name after each expectation labels the failing row, since the rows are
    // otherwise alike.
    for (const auto& c : cases) EXPECT_EQ(captionOf(v(), c.name), c.caption) << c.name;
    // The window is built hidden under the title "loview"; the load tests below show that a load
    // from either window makes it visible.
    EXPECT_EQ(v().Caption(), "loview");
    EXPECT_FALSE(v().Visible());
}

TEST_F(LoviewTest, ControlsStartWithTheirRangesAndStates) {
    create();
    const struct {
        // Each row gives a track bar's limits, start position, direction and hint. The loop
        // checks, besides these, that all four bars are vertical.
        ui::TTrackBar* bar;
        int min, max, position;
        bool reversed;
        const char* hint;
    } bars[] = {
        {v().magzoom, 1, 400, 65, false, "ctrl + wheel also zooms"},
        {v().objcor, -150, 150, -51, true, "enlarge / shrink the boxes. true size = -51"},
        {v().imgsz, 8, 64, 20, true, "Icon size"},
        {v().rotaobj, 0, 360, 0, false, ""},
    };
    for (const auto& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min) << b.bar->Name();
        EXPECT_EQ(b.bar->Max(), b.max) << b.bar->Name();
        EXPECT_EQ(b.bar->Position(), b.position) << b.bar->Name();
        EXPECT_EQ(b.bar->Reversed(), b.reversed) << b.bar->Name();
        EXPECT_EQ(b.bar->Orientation(), ui::trVertical) << b.bar->Name();
        EXPECT_EQ(b.bar->Hint(), b.hint) << b.bar->Name();
    }
    // Only magzoom's page size is pinned, to one step.
    EXPECT_EQ(v().magzoom->PageSize(), 1);

    // The visible flag is checked as well as the checked state: rotobj, hack90180, debug1only and
    // turn90 exist on the form but start hidden.
    const struct {
        ui::TCheckBox* box;
        bool checked, visible;
    } checks[] = {
        {v().locfile, false, true},   {v().manrotlm, true, true},     {v().rotlm, true, true},
        {v().rotobj, true, false},    {v().follow, false, true},      {v().showpics, false, true},
        {v().hack90180, true, false}, {v().debug1only, false, false}, {v().turn90, false, false}};
    for (const auto& c : checks) {
        EXPECT_EQ(c.box->Checked(), c.checked) << c.box->Name();
        EXPECT_EQ(c.box->Visible(), c.visible) << c.box->Name();
    }

    // The manual rotation box offers nine angles from 0 to 360 in 45 degree steps and starts on
    // "270", which is index 6.
    EXPECT_EQ(v().rotdbg->Items().texts(), (std::vector<std::string>{"0", "45", "90", "135", "180",
                                                                     "225", "270", "315", "360"}));
    EXPECT_EQ(v().rotdbg->Items()[v().rotdbg->ItemIndex()], "270");
    EXPECT_TRUE(v().northlab->Visible());
    // Before any load, objlist holds two text lines and no objects.
    EXPECT_EQ(v().objlist->Items().texts(),
              (std::vector<std::string>{"objlist = connected to lolist,", "  lotab = data"}));
    EXPECT_TRUE(v().objlist->MultiSelect());
    // The work list starts with four items, the first one selected, and allows several rows to be
    // selected.
    EXPECT_EQ(v().loworklist->Items().Count(), 4);
    EXPECT_EQ(v().loworklist->ItemIndex(), 0);
    EXPECT_TRUE(v().loworklist->MultiSelect());
    EXPECT_EQ(v().cvasz->TextHint(), "canvas size");
    EXPECT_EQ(v().lolist->FontName(), "Courier New Bold");
    EXPECT_EQ(v().objlist->FontName(), "Courier 10 Pitch");
    EXPECT_EQ(v().cpsel->Hint(), "adds more");
    EXPECT_FALSE(v().xyinfo->Visible());
    EXPECT_FALSE(v().loimgbup->Visible());
    EXPECT_FALSE(v().rotaobj->Enabled());
    // The image lives inside the scroll box, whose bars move 124 pixels across and 92 pixels down
    // per step.
    EXPECT_EQ(v().loimg->Parent(), v().loscroll);
    EXPECT_EQ(v().loscroll->HorzScrollBar().Increment(), 124);
    EXPECT_EQ(v().loscroll->VertScrollBar().Increment(), 92);
    EXPECT_EQ(v().editOnOff->FontColor(), ui::clBlack);
    // Each of the image and the three lists carries its own pop-up menu.
    EXPECT_EQ(v().loimg->PopupMenu(), v().editmen);
    EXPECT_EQ(v().objlist->PopupMenu(), v().objlistmen);
    EXPECT_EQ(v().loworklist->PopupMenu(), v().workmen);
    EXPECT_EQ(v().lobjects->PopupMenu(), v().mngobj);
    // Only the object-file save dialog has a preset title and extension; the open dialog and the
    // text-save dialog start untitled.
    EXPECT_EQ(v().savelodat->Title(), "Save LO02xxxx.dat file as");
    EXPECT_EQ(v().savelodat->DefaultExt(), ".dat");
    EXPECT_TRUE(v().openalo->Title().empty());
    EXPECT_TRUE(v().savelototext->Title().empty());
}

// Every visible control fits a 1366 x 768 screen and none covers another;
// a larger window goes to the view.
TEST_F(LoviewTest, WindowFitsASmallScreenAndGivesMoreRoomToTheView) {
    create();
    // The window may use at most 1346 x 708 pixels, 20 and 60 pixels less than the screen in each
    // direction.
    EXPECT_LE(v().Width(), 1366 - 20);
    EXPECT_LE(v().Height(), 768 - 60);
    // Only visible children are checked, so hidden controls may share space with shown ones.
    std::vector<const ui::TControl*> shown;
    for (const ui::TControl* c : v().children())
        if (c->Visible()) shown.push_back(c);
    for (const ui::TControl* c : shown) {
        EXPECT_GE(c->Left(), 0) << c->Name();
        EXPECT_LE(c->Left() + c->Width(), v().Width()) << c->Name();
        EXPECT_LE(c->Top() + c->Height(), v().Height()) << c->Name();
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ui::TControl &a = *shown[i], &b = *shown[j];
            // Two rectangles are apart when one lies wholly left of, right of, above or below the
            // other. Because the test uses <=, controls whose edges touch count as apart, for
            // example a control ending at x 200 beside one starting at x 200.
            const bool apart = a.Left() + a.Width() <= b.Left() ||
                               b.Left() + b.Width() <= a.Left() ||
                               a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
            EXPECT_TRUE(apart) << a.Name() << " covers " << b.Name();
        }
    const int w = v().loscroll->Width(), h = v().loscroll->Height();
    const int listsW = v().objlist->Width();
    // Growing the window by 300 x 200 pixels must give all of the extra room to the scroll box
    // that holds the view, while the object list keeps its width.
    v().userResize(v().Width() + 300, v().Height() + 200);
    EXPECT_EQ(v().loscroll->Width(), w + 300);
    EXPECT_EQ(v().loscroll->Height(), h + 200);
    EXPECT_EQ(v().objlist->Width(), listsW);
}

TEST_F(LoviewTest, ViewLoFileLoadsTheSelectedLandmarksFile) {
    TForm1& f = loaded();
    v().locfile->setChecked(true); // the main window's choice wins over a manual one
    v().manLofile = "/elsewhere/lo029999.dat";
    // The main window's button loads the file named by its selected landmark and shows the viewer.
    f.showloview->click();
    // The streamed front() is only evaluated when the assertion fails, that is, when the vector is
    // not empty.
    ASSERT_TRUE(dlg->messages.empty()) << dlg->messages.front();
    ASSERT_TRUE(dlg->errors.empty()) << dlg->errors.front();
    EXPECT_TRUE(v().Visible());
    EXPECT_FALSE(v().locfile->Checked());
    // A successful load from the main window clears fromMain; the refusal test shows it staying
    // set when the file is missing.
    EXPECT_FALSE(Form1->fromMain);
    EXPECT_EQ(lotab.head.count, 2);
    ASSERT_EQ(v().lolist->Items().Count(), 2);
    EXPECT_EQ(v().lolist->ItemIndex(), 0);
    // rfind(prefix, 0) == 0 checks that the line starts with the prefix, so the rest of the line
    // is not pinned. Object 0 of the standard data shows x 13, y -7 and rotation 90.0.
    EXPECT_EQ(v().lolist->Items()[0].rfind("#   0 V 0 x:   13 y:   -7 rot: 90.0 LoID  9  A ", 0),
              0u)
        << v().lolist->Items()[0];
    // lolistLine builds the expected row from the record itself, so this row is checked in full.
    EXPECT_EQ(v().lolist->Items()[1], lolistLine(1, lotab.objs[1]));
    EXPECT_EQ(v().objlist->Items()[0].rfind("  0 $09$0a ", 0), 0u) << v().objlist->Items()[0];
    // A load leaves objlist with no row selected.
    EXPECT_EQ(v().objlist->ItemIndex(), -1);
    // The lists show the image's size before the view is sized from the spans:
    // the size that showing the window gave it.
    EXPECT_EQ(v().Label1->Caption(), "10000 10000");
    // The spans found in the file, 8000 by 10000, differ from the caption's 10000 by 10000.
    EXPECT_EQ(v().spanX, 8000);
    EXPECT_EQ(v().spanY, 10000);
}

TEST_F(LoviewTest, ViewLoFileSizesCentresAndDrawsTheView) {
    TForm1& f = loaded();
    f.showloview->click();
    ASSERT_TRUE(dlg->errors.empty()) << dlg->errors.front();
    // The image is 1.1 times each span: 8000 x 1.1 = 8800 wide and 10000 x 1.1 = 11000 high.
    EXPECT_EQ(v().loimg->Width(), 8800);
    EXPECT_EQ(v().loimg->Height(), 11000);
    // The horizontal bar puts the image's middle, 4400 = 8800 / 2, in the middle of the scroll
    // box.
    EXPECT_EQ(v().loscroll->HorzScrollBar().Position(), 4400 - v().loscroll->Width() / 2);
    EXPECT_EQ(v().amagxylab->Caption(), "draw   2 total   2 66.67 %");
    EXPECT_EQ(v().LMname->Caption().rfind("current LOfile: ", 0), 0u) << v().LMname->Caption();
    EXPECT_NE(v().LMname->Caption().find(" guess "), std::string::npos);
    // The caption repeats both scroll positions exactly as the bars hold them after the load.
    EXPECT_EQ(v().scbarLab->Caption(),
              "SCbar pos x: " + std::to_string(v().loscroll->HorzScrollBar().Position()) +
                  " y: " + std::to_string(v().loscroll->VertScrollBar().Position()));
    const ui::TCanvas& c = v().loimg->Canvas();
    // The point (10, 10) lies far from both objects, so it shows the gray background fill.
    EXPECT_EQ(c.Pixels(10, 10), ui::clGray);
    // Each of the two objects is placed, and the pixel at its recorded screen position is yellow.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(v().scr.placed[i]);
        EXPECT_EQ(c.Pixels(v().scr.scrX[i], v().scr.scrY[i]), ui::clYellow) << i;
    }
    EXPECT_TRUE(v().loimg->Picture().empty()) << "no raster of the view's size";
}

TEST_F(LoviewTest, ViewLoFileRefusals) {
    // Before any map: refused, the viewer stays hidden.
    standardData({vxtest::makeLandmark("Alpha", 48.6f, 2.8f, 2, 0, 1)});
    // The window is created without loading the map.
    TForm1& f = create();
    f.showloview->click();
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{"Must load a map first.."}));
    EXPECT_FALSE(v().Visible());
    EXPECT_FALSE(Form1->fromMain);

    // The landmark's file is not in the folder: both windows say so, the flag stays.
    f.loadpic->click();
    ASSERT_EQ(f.Lofile->ItemIndex(), -1);
    dlg->messages.clear();
    f.showloview->click();
    // Both windows report: the first message and then the second, in this order.
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{"Select landmark first ....  ",
                                                       "no location selected : lo02xxxx.dat"}));
    EXPECT_TRUE(v().Visible());
    // The viewer is shown and fromMain stays set, yet nothing is loaded.
    EXPECT_TRUE(Form1->fromMain);
    EXPECT_EQ(lotab.head.count, 0);
}

TEST_F(LoviewTest, DoubleClickInTheFileListLoadsThatFile) {
    TForm1& f = loaded();
    // The file list shows the template folder's two object files in this order.
    ASSERT_EQ(v().lopick->Items().texts(),
              (std::vector<std::string>{"lo020201.dat", "lo020302.dat"}));
    v().Show();
    v().locfile->setChecked(true);
    // A double click on row 1 loads lo020302.dat, moves the main window's Lofile to the same row
    // and clears the manual box.
    v().lopick->userDblClick(1);
    ASSERT_TRUE(dlg->messages.empty()) << dlg->messages.front();
    EXPECT_EQ(f.Lofile->ItemIndex(), 1);
    EXPECT_FALSE(v().locfile->Checked());
    EXPECT_FALSE(Form1->fromMain);
    EXPECT_TRUE(v().Visible());
    // lo020302.dat holds three objects.
    EXPECT_EQ(lotab.head.count, 3);
    EXPECT_EQ(v().objlist->Items().Count(), 3);
    // Class 19 type 0 and a hidden record list like any other.
    EXPECT_EQ(v().lolist->Items()[1].rfind("#   1 V 3", 0), 0u);

    // The file went away: told, nothing loaded, the list choice stays.
    fs::remove(prog / "LMdefault" / "lo020201.dat");
    // Row 0 is now a name whose file is gone.
    v().lopick->userDblClick(0);
    // The message names the full path, folder() followed by the file name.
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{"lo file not found " + folder() +
                                                       "lo020201.dat exiting..."}));
    // The main window's Lofile moves to row 0 even though nothing loads, and the table keeps the
    // three objects of the previous file.
    EXPECT_EQ(f.Lofile->ItemIndex(), 0);
    EXPECT_EQ(lotab.head.count, 3);
}

TEST_F(LoviewTest, DoubleClickWithNoLineSelectedDoesNothing) {
    loaded();
    v().Show();
    // With no row selected, calling the handler directly must neither report nor load; the table
    // is still empty from loaded().
    v().lopick->setItemIndex(-1);
    v().lopick->OnDblClick();
    EXPECT_TRUE(dlg->messages.empty());
    EXPECT_FALSE(Form1->fromMain);
    EXPECT_EQ(lotab.head.count, 0);
}

TEST_F(LoviewTest, ChooseManuallyTakesTheDialogRoad) {
    loaded();
    // A file outside the template folder, so that only the dialog can reach it.
    const std::string other = (root.path() / "mine.dat").string();
    vxtest::writeFile(other, vxtest::objectFile({vxtest::makeObject(6, 1, 0, 0)}));
    v().Show();
    // The stub dialog answers from this queue in order; with no answer queued, the dialog counts
    // as cancelled, as the third click below shows.
    dlg->fileAnswers = {other};
    v().customload->click();
    // One open request, starting in the template folder with no name proposed.
    ASSERT_EQ(dlg->fileRequests.size(), 1u);
    EXPECT_FALSE(dlg->fileRequests[0].save);
    EXPECT_EQ(dlg->fileRequests[0].initialDir, folder());
    EXPECT_EQ(dlg->fileRequests[0].fileName, "");
    EXPECT_TRUE(dlg->messages.empty());
    // A successful manual load ticks the box and keeps the full path, which curLofileName then
    // returns.
    EXPECT_TRUE(v().locfile->Checked());
    EXPECT_EQ(v().manLofile, other);
    EXPECT_EQ(v().curLofileName(), other);
    EXPECT_EQ(lotab.head.count, 1);
    EXPECT_TRUE(v().Visible());

    // A chosen name that is not there: told, the box cleared, the path kept.
    const std::string gone = (root.path() / "gone.dat").string();
    dlg->fileAnswers = {gone};
    v().customload->click();
    // A missing file leaves the one-object table in place.
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{
                                 "file " + gone + " does not exist / not readable... exiting.. "}));
    EXPECT_FALSE(v().locfile->Checked());
    EXPECT_EQ(v().manLofile, gone);
    EXPECT_EQ(lotab.head.count, 1);

    // Cancelled: told, the manual choice forgotten, the table kept.
    dlg->messages.clear();
    // The queue is empty, so this click is a cancel.
    v().customload->click();
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{"no file selected, exiting.. "}));
    EXPECT_FALSE(v().locfile->Checked());
    EXPECT_EQ(v().manLofile, "");
    // With the manual choice forgotten, curLofileName falls back to the main window's file.
    EXPECT_EQ(v().curLofileName(), "lo020201.dat");
    EXPECT_EQ(lotab.head.count, 1);
}

// A file that is there but cannot be read is the file in view from then on:
// the captions and the save name name it, so the table and the lists are
// emptied, and neither a save nor "Cancel edit" brings back the previous
// file's objects under its name.
TEST_F(LoviewTest, FailedReadEmptiesTheTableUnderTheFailedFilesName) {
    TForm1& f = loaded();
    f.showloview->click();
    // A plain object file that its reader may not read: each road runs as
    // an unprivileged user (root reads any file).
    const fs::path bad = prog / "LMdefault" / "lo020403.dat";
    vxtest::writeFile(bad, vxtest::objectFile({vxtest::makeObject(7, 3, 1, 1)}, 1));
    // With no permissions at all, a reader that is not root fails to open the file while it still
    // exists.
    fs::permissions(bad, fs::perms::none);
    // The folders are opened to 0755 so that the unprivileged user can reach and list them; outDir
    // is 0777 so that it can write the saves.
    for (const fs::path& dir : {root.path(), prog, prog / "LMdefault"})
        fs::permissions(dir, static_cast<fs::perms>(0755));
    const fs::path outDir = root.path() / "out";
    fs::create_directory(outDir);
    fs::permissions(outDir, static_cast<fs::perms>(0777));
    // The file lists are refreshed so that lopick offers the new file.
    f.loadpic->click(); // the file lists take the new name
    const int row = v().lopick->Items().IndexOf("lo020403.dat");
    ASSERT_GE(row, 0);
    const struct {
        const char* road;
        std::function<void()> load;
        std::string name; // curLofileName, the save's proposal
    } cases[] = {
        {"dialog",
         [&] {
             dlg->fileAnswers = {bad.string()};
             v().customload->click();
         },
         bad.string()},
        {"file list", [&] { v().lopick->userDblClick(row); }, "lo020403.dat"},
    };
    for (const auto& c : cases) {
        // runAsNobody runs the body as an unprivileged user and returns its value. The body
        // returns 1 when any expectation inside it failed, so that the outer test sees those
        // failures.
        const int rc = vxtest::runAsNobody([&] {
            dlg->errors.clear();
            // Row 0 loads the two-object file, so there is something for the failed read to lose.
            v().lopick->userDblClick(0);
            EXPECT_EQ(lotab.head.count, 2) << c.road;
            v().lolist->setItemIndex(1);
            v().chgobj->click(); // a snapshot of the previous file
            c.load();
            // Exactly one error is reported for the unreadable file.
            EXPECT_EQ(dlg->errors.size(), 1u) << c.road;
            EXPECT_EQ(lotab.head.count, 0) << c.road;
            EXPECT_EQ(v().lolist->Items().Count(), 0) << c.road;
            EXPECT_EQ(v().objlist->Items().Count(), 0) << c.road;
            EXPECT_FALSE(Form1->fromMain) << c.road;
            EXPECT_EQ(v().curLofileName(), c.name) << c.road;
            EXPECT_NE(v().LMname->Caption().find(c.name), std::string::npos)
                << v().LMname->Caption();
            EXPECT_EQ(v().amagxylab->Caption(), "draw   0 total   0 0.00 %") << c.road;
            // Cancelling the edit must not restore the snapshot from chgobj, so the table stays
            // empty.
            v().canceledit->click();
            EXPECT_EQ(lotab.head.count, 0) << c.road;
            const std::string out = (outDir / (std::string(c.road) + ".dat")).string();
            dlg->fileAnswers = {out};
            // The save proposes the failed file's name and writes the empty table, 100 bytes.
            v().savelo->click();
            EXPECT_EQ(dlg->fileRequests.back().fileName, c.name) << c.road;
            EXPECT_EQ(fs::file_size(out), 100u) << c.road;
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        // The message reads 99 as the helper's sign that it could not switch users; the test stops
        // then rather than report failures the run never saw.
        ASSERT_NE(rc, 99) << "cannot become an unprivileged user here";
        EXPECT_EQ(rc, 0) << c.road << ": the failures above were seen by the unprivileged run";
    }
}

TEST_F(LoviewTest, OversizedCountLoadsTheTableAndSaysSo) {
    loaded();
    const std::string big = (root.path() / "big.dat").string();
    // 1030 identical records whose header also counts 1030.
    std::vector<LOobject> objs(1030, vxtest::makeObject(7, 3, 1, 1));
    vxtest::writeFile(big, vxtest::objectFile(objs, 1030));
    v().Show();
    dlg->fileAnswers = {big};
    v().customload->click();
    // Only 1025 records are taken into the table and the list; the message from
    // loCountCappedMessage names the file and its count.
    EXPECT_EQ(lotab.head.count, 1025);
    EXPECT_EQ(v().lolist->Items().Count(), 1025);
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{loCountCappedMessage(big, 1030)}));
}

TEST_F(LoviewTest, SaveAsksWithItsSettingsAndReportsTheBytes) {
    TForm1& f = loaded();
    f.showloview->click();
    // Editing is switched on so that the cancelled save can be seen switching it off.
    v().allowedit(true);
    ASSERT_TRUE(v().editAllowed);

    // Cancelled: editing is off all the same and nothing is written.
    v().savelo->click();
    EXPECT_FALSE(v().editAllowed);
    ASSERT_EQ(dlg->fileRequests.size(), 1u);
    // The request carries every setting of the save dialog: a save, its title, the .dat extension,
    // no filters, an overwrite prompt, the template folder, and the name of the file in view.
    const FileDialogRequest& r = dlg->fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Save LO02xxxx.dat file as");
    EXPECT_EQ(r.defaultExt, ".dat");
    EXPECT_TRUE(r.filters.empty());
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(r.initialDir, folder());
    EXPECT_EQ(r.fileName, "lo020201.dat");
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{" Lofile lo020201.dat not saved...."}));

    // Saved unchanged: the same bytes as the file read.
    const std::string out = (root.path() / "copy.dat").string();
    dlg->messages.clear();
    dlg->fileAnswers = {out};
    // Saved unchanged, the two-object table gives the 140 bytes of the file read, byte for byte.
    v().saveobjs->click();
    EXPECT_EQ(dlg->messages, (std::vector<std::string>{" Lofile " + out + " saved, 140 bytes"}));
    EXPECT_EQ(vxtest::readFile(out), vxtest::readFile(prog / "LMdefault" / "lo020201.dat"));

    // The work list is offered the name in view; its edit mode stays.
    v().allowedit(true);
    dlg->fileAnswers = {out};
    v().savedat->click();
    EXPECT_TRUE(v().editAllowed);
    EXPECT_EQ(dlg->fileRequests.back().fileName, "lo020201.dat");
    EXPECT_EQ(vxtest::readFile(out).size(), 100u);
}

// Every save dialog of both windows asks before it replaces an existing
// file, so one key press never destroys another file: the viewer's proposes
// the object file in view.
TEST_F(LoviewTest, EverySaveDialogAsksBeforeReplacingAFile) {
    TForm1& f = loaded();
    f.showloview->click();
    // The six save commands: two in the main window and four in the viewer.
    const struct {
        const char* command;
        std::function<void()> click;
    } cases[] = {
        {"Save to lndmrksX.dat / .mlf", [&] { f.savelms->click(); }},
        {"Save LM info to text file", [&] { f.savelminfo->click(); }},
        {"Save LO object", [&] { v().savelo->click(); }},
        {"Save objects to lofile", [&] { v().saveobjs->click(); }},
        {"Save to dat file.", [&] { v().savedat->click(); }},
        {" save LO to txt", [&] { v().savelotxt->click(); }},
    };
    for (const auto& c : cases) {
        dlg->fileRequests.clear();
        // Nothing is queued, so each dialog is cancelled and nothing is written; each command must
        // make exactly one save request that prompts before overwriting.
        c.click(); // cancelled
        ASSERT_EQ(dlg->fileRequests.size(), 1u) << c.command;
        EXPECT_TRUE(dlg->fileRequests[0].save) << c.command;
        EXPECT_TRUE(dlg->fileRequests[0].overwritePrompt) << c.command;
    }
    // The streamed front() is only read when the assertion fails.
    EXPECT_TRUE(dlg->errors.empty()) << dlg->errors.front();
}

TEST_F(LoviewTest, TextExportWritesOneLinePerRecord) {
    TForm1& f = loaded();
    f.showloview->click();
    const std::string out = (root.path() / "objs.txt").string();
    // The first click is a cancel; it shows the proposal: the name of the file in view with ".txt"
    // appended, in the template folder.
    v().savelotxt->click(); // cancelled: nothing written
    EXPECT_FALSE(fs::exists(out));
    ASSERT_EQ(dlg->fileRequests.size(), 1u);
    EXPECT_EQ(dlg->fileRequests[0].fileName, "lo020201.dat.txt");
    EXPECT_EQ(dlg->fileRequests[0].initialDir, folder());
    dlg->fileAnswers = {out};
    v().savelotxt->click();
    const std::string text = vxtest::readFile(out);
    // The whole file must match loExportText for the same table.
    EXPECT_EQ(text, loExportText(lotab));
    // The first line belongs to record 0: active, at 13, -7 and rotated 90.0, as in the list rows.
    EXPECT_EQ(text.rfind("rec# ,   0,  active, coord in ft:, X ,     13, Y,      -7, rot 90.0, "
                         "elev 0.00, obj/ID : ,$09, $0a, Obj name, ",
                         0),
              0u)
        << text;
    EXPECT_TRUE(dlg->messages.empty());
}

TEST_F(LoviewTest, ReloadMapKeepsTheSelectedRow) {
    TForm1& f = loaded();
    // Row 1 of the pick list is record 2 of the landmark file; its name is then changed in memory
    // only.
    f.lmpicklist->userClick(1);
    setName(lmfile.rec(2), "Changed");
    // The reload reads the file again, so record 2 is named "Bravo" once more.
    f.remap->click();
    EXPECT_EQ(std::string(nameText(lmfile.rec(2))), "Bravo");
    // The selected row stays selected and is scrolled to the top.
    EXPECT_EQ(f.lmpicklist->ItemIndex(), 1);
    EXPECT_EQ(f.lmpicklist->TopIndex(), 1);
    // Selected by the program: the panel still shows what the load showed.
    EXPECT_EQ(f.lndmrkname->Text(), "Alpha");

    // No selection before the reload means no selection after it.
    f.lmpicklist->setItemIndex(-1);
    f.remap->click();
    EXPECT_EQ(f.lmpicklist->ItemIndex(), -1);

    // The old row is gone from the reloaded file: no row.
    f.lmpicklist->setItemIndex(2);
    // The landmark file is rewritten with a single landmark, so row 2 no longer exists.
    vxtest::writeFile(prog / "LMdefault" / "lndmrks4.mlf",
                      vxtest::landmarkFile({vxtest::makeLandmark("Solo", 48.6f, 2.8f)}));
    f.remap->click();
    EXPECT_EQ(f.lmpicklist->Items().Count(), 1);
    EXPECT_EQ(f.lmpicklist->ItemIndex(), -1);
}

TEST_F(LoviewTest, IconsLoadAtStartAndOnRequestOnlyWhereMatched) {
    fs::create_directories(prog / "gfxfiles");
    // The four digits of an icon's name give its place in the grid: "0600" fills class 6, type 0
    // and "0905" fills class 9, type 5, as the checks below show.
    vxtest::writeJpeg(prog / "gfxfiles" / "0600_.jpg", 8, 6, 0x0000ff);
    vxtest::writeJpeg(prog / "gfxfiles" / "0905_a.jpg", 4, 4, 0x00ff00);
    // A file that is not a picture leaves (6, 1) empty without stopping the other icons.
    vxtest::writeFile(prog / "gfxfiles" / "0601_bad.jpg", "not a picture");
    // A directory named like an icon: (6, 2) gets its 5-pixel picture from Halvoryspec.jpg, not
    // from this entry.
    fs::create_directories(prog / "gfxfiles" / "0602_dir.jpg");
    vxtest::writeJpeg(prog / "gfxfiles" / "Halvoryspec.jpg", 5, 5, 0xffffff);
    loaded();
    v().Show();
    EXPECT_EQ(objPics.at(6, 0).Width(), 8);
    EXPECT_TRUE(objPics.at(6, 1).empty()); // unreadable: stays empty, the rest load
    EXPECT_EQ(objPics.at(6, 2).Width(), 5);
    EXPECT_EQ(objPics.at(9, 5).Width(), 4);
    EXPECT_TRUE(objPics.at(9, 6).empty());
    // Class 5 lies outside the grid, so the lookup throws.
    EXPECT_THROW(objPics.at(5, 0), RangeError);

    // No gfxfiles in the template folder: nothing changes.
    v().loadcustgfx->click();
    EXPECT_EQ(objPics.at(9, 5).Width(), 4);

    fs::create_directories(prog / "LMdefault" / "gfxfiles");
    // The template folder's (9, 5) icon, 7 pixels wide, replaces the program's 4-pixel one; the
    // icons it does not name keep theirs.
    vxtest::writeJpeg(prog / "LMdefault" / "gfxfiles" / "0905_b.jpg", 7, 7, 0x00ffff);
    v().loadcustgfx->click();
    EXPECT_TRUE(dlg->errors.empty());
    EXPECT_EQ(objPics.at(9, 5).Width(), 7);
    EXPECT_EQ(objPics.at(6, 0).Width(), 8);
    EXPECT_EQ(objPics.at(6, 2).Width(), 5);
}

// Pipes, sockets, devices and huge files named like icons, beside the
// program and in the template folder, and a huge object-file list: start-up
// and "Load custom gfx" go through without waiting or swelling, those
// entries keep what they had, the others load, and the list is reported.
TEST_F(LoviewTest, IconsAndListsThatAreNoPlainFilesStopNothing) {
    // The same odd entries are made beside the program and in the template folder.
    for (const fs::path& gfx : {prog / "gfxfiles", prog / "LMdefault" / "gfxfiles"}) {
        fs::create_directories(gfx);
        const bool custom = gfx.parent_path() != prog;
        for (Special kind : vxtest::allSpecials)
            vxtest::makeSpecial(gfx / ("060" + std::to_string(int(kind)) + "_a.jpg"), kind);
        // 3 << 30 gives a sparse file of 3 GiB under the class 6, type 7 name.
        vxtest::makeSparseFile(gfx / "0607_huge.jpg", uint64_t(3) << 30);
        // (9, 6) is a real picture in both folders: 4 pixels wide beside the program and 7 in the
        // template folder, so that the custom load can be seen.
        vxtest::writeJpeg(gfx / (custom ? "0906_b.jpg" : "0906_a.jpg"), custom ? 7 : 4, 4, 0xff);
    }
    // A 3 GiB object-file list in the working directory; it must be reported, not read.
    vxtest::makeSparseFile(cwd / "lofile-list.txt", uint64_t(3) << 30);
    // runBounded runs the body in a child process and returns how it ended; the body's return
    // value becomes end.code.
    const vxtest::ChildEnd end = vxtest::runBounded([&] {
        TForm1& f = loaded();
        // Each failed check sets its own bit, so one exit code tells which checks failed: for
        // example, 10 means bits 2 and 8.
        int wrong = 0;
        for (int t = 0; t <= 7; ++t)
            if (!objPics.at(6, t).empty()) wrong |= 1;
        if (objPics.at(9, 6).Width() != 4) wrong |= 2;
        if (f.LMrotation->Items().Count() != 370) wrong |= 4; // the window was built
        if (dlg->messages.size() != 1 ||
            dlg->messages[0].find("lofile-list.txt\": it is larger than") == std::string::npos)
            wrong |= 8;
        // (6, 0) is given a 4-pixel picture that the custom load's odd entries must not replace.
        objPics.at(6, 0).Assign(objPics.at(9, 6)); // a picture the request must keep
        v().loadcustgfx->click();
        // (6, 0) keeps 4 pixels and (9, 6) takes the template folder's 7.
        if (objPics.at(6, 0).Width() != 4 || objPics.at(9, 6).Width() != 7) wrong |= 16;
        if (!dlg->errors.empty()) wrong |= 32;
        return wrong;
    });
    EXPECT_EQ(end.code, 0) << end
                           << " (1 icon not kept, 2 sound icon, 4 window, 8 list message, "
                              "16 custom icons, 32 errors)";
}

TEST_F(LoviewTest, QuitFreesTheIconPictures) {
    TForm1& f = loaded();
    ASSERT_TRUE(objPics.created());
    // Quitting frees the icon grid, after which a lookup throws NilObjectError.
    f.quitapp->click();
    EXPECT_FALSE(objPics.created());
    EXPECT_THROW(objPics.at(6, 0), NilObjectError);
}

// Class 6 to 9 types beyond 42 have no name and no icon entry: they are drawn
// (sized like a name without "ft:"), counted and picked like any other, with
// no icon and no sprite, and nothing raises.
TEST_F(LoviewTest, TypesWithoutANameAreDrawnCountedAndPickedWithoutAnIcon) {
    TForm1& f = loaded();
    // Four objects, each 300 away from the origin in its own direction: class 9 type 43, class 6
    // type 42, class 21 type 0 and class 7 type 255.
    vxtest::writeFile(
        prog / "LMdefault" / "lo020201.dat",
        vxtest::objectFile({vxtest::makeObject(9, 43, 300, 0), vxtest::makeObject(6, 42, -300, 0),
                            vxtest::makeObject(21, 0, 0, 300),
                            vxtest::makeObject(7, 255, 0, -300)}));
    ASSERT_TRUE(objPics.created());
    // Only the class 21 object lies outside classes 6 to 9, so only row 2 can show this 3 x 3
    // sprite.
    objPics.at(7, 0).Bitmap().setSize(3, 3); // the sprite of classes outside 6 to 9
    f.showloview->click();
    // Icons are switched on so that any icon or sprite would be used.
    v().showpics->userToggle();
    ASSERT_TRUE(dlg->errors.empty()) << dlg->errors.front();
    EXPECT_EQ(v().amagxylab->Caption(), "draw   4 total   4 80.00 %");
    const struct {
        int row;
        bool sprite;
    } cases[] = {{2, true}, {0, false}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(v().scr.placed[size_t(c.row)]) << c.row;
        // The selection is cleared so that the row can only come from the pick.
        v().lolist->setItemIndex(-1);
        // A left click at the object's recorded screen position must select that row.
        v().loimg->userMouseDown(ui::mbLeft, {}, v().scr.scrX[size_t(c.row)],
                                 v().scr.scrY[size_t(c.row)]);
        EXPECT_EQ(v().lolist->ItemIndex(), c.row);
        // bgratest holds a picture only for the row with a sprite.
        EXPECT_EQ(v().bgratest->Picture().empty(), !c.sprite) << c.row;
        EXPECT_EQ(
            v().loimg->Canvas().Pixels(v().scr.scrX[size_t(c.row)], v().scr.scrY[size_t(c.row)]),
            ui::clYellow)
            << c.row;
    }
    EXPECT_TRUE(dlg->errors.empty()) << dlg->errors.front();
}

// A group move goes on across a load, on every road: that is how a group is
// taken from one object file into another. The load leaves the group as it
// was placed, and the confirm appends it there to the file loaded since.
TEST_F(LoviewTest, AGroupMoveGoesOnAcrossALoadAndConfirmsIntoTheNewFile) {
    TForm1& f = loaded();
    f.showloview->click();
    const struct {
        const char* road;
        std::function<void()> load;
        int count; // objects of the file loaded
    } cases[] = {
        {"file list", [&] { v().lopick->userDblClick(1); }, 3},
        {"View Lo file", [&] { f.showloview->click(); }, 3},
    };
    for (const auto& c : cases) {
        // The first two objects are selected and copied to the work list.
        v().objlist->setSelected(0, true);
        v().objlist->setSelected(1, true);
        v().cpobjs->click();
        // Work list rows 0 and 1 are selected and then moved as a group.
        v().loworklist->setItemIndex(0);
        v().loworklist->setSelected(1, true);
        v().mvmany->click();
        ASSERT_TRUE(v().group.moveManyMode) << c.road;
        // An alt mouse move places the group at 30, 70; the two placed records follow moveStart in
        // lomove.
        v().loimg->userMouseMove({.alt = true}, 30, 70);
        // A copy of lomove taken before the load, to compare with afterwards.
        const auto placed = std::make_unique<TLOtab>(lomove);
        const int first = v().group.moveStart;
        ASSERT_EQ(placed->head.count, first + 2) << c.road;

        // After the load, the table holds the new file while the group's mode, start and bytes are
        // unchanged.
        c.load();
        ASSERT_EQ(lotab.head.count, c.count) << c.road;
        EXPECT_TRUE(v().group.moveManyMode) << c.road;
        EXPECT_EQ(v().group.moveStart, first) << c.road;
        EXPECT_EQ(std::memcmp(&lomove, placed.get(), sizeof lomove), 0) << c.road;

        // The confirm appends the two placed records after the new file's objects, byte for byte
        // as they were placed.
        v().mvmanyconfirm->click();
        EXPECT_FALSE(v().group.moveManyMode) << c.road;
        ASSERT_EQ(lotab.head.count, c.count + 2) << c.road;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(
                std::memcmp(&lotab.objs[c.count + i], &placed->objs[first + i], sizeof(LOobject)),
                0)
                << c.road << " record " << i;
    }
    EXPECT_TRUE(dlg->errors.empty()) << dlg->errors.front();
}
