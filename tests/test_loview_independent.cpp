// The object view after any sequence of selections, edits, moves, zooms,
// rotations and loads shows what the table and the controls say: each redraw
// is compared with a drawing made here object by object, with options read
// from the controls by this test, never through the view's own placements.
#include "loview_fixture.h"

#include "objectviewer/locanvas.h"
#include "support/rtlconv.h"
#include "ui/raster.h"
#include "ui/recordcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace vx;
using vxtest::makeLandmark;
using vxtest::makeObject;

namespace {

// The label names the failing step in every message; the action runs the step.
struct Step {
    std::string what;
    std::function<void()> act;
};

// Gives the drawing the icon for a class and type, or null while the icon grid is not created.
const ui::TBitmap* iconOf(int cls, int type) {
    return objPics.created() ? &objPics.at(cls, type).Bitmap() : nullptr;
}

class ViewTest : public vxtest::LoviewTest {
protected:
    // Three landmarks turned differently, two of them naming lo020201.dat;
    // icons for some class 6 to 9 objects; the viewer open on the first.
    void opened() {
        std::vector<vx::landmark> marks = {makeLandmark("Alpha", 48.6f, 2.8f, 2, 0, 1),
                                           makeLandmark("Bravo", 48.7f, 2.9f, 3, 1, 2),
                                           makeLandmark("Charlie", 48.5f, 2.5f, 2, 0, 1)};
        // Each landmark has its own rotation, so changing the landmark changes the view.
        marks[0].rota = 30.0f;
        marks[1].rota = -75.5f;
        marks[2].rota = 200.0f;
        standardData(marks);
        std::vector<LOobject> a;
        // The classes cycle through eight values that include 5 and 19, outside classes 6 to 9.
        const int classes[] = {5, 6, 7, 8, 9, 19, 9, 6};
        // Every third object has type 10. For example, i = 2 gives class 7, type 2, x -298, y 206,
        // rotation 46; i = 4 is hidden with flag 3.
        for (int i = 0; i < 14; ++i)
            a.push_back(makeObject(uint8_t(classes[i % 8]), uint8_t(i % 3 == 0 ? 10 : i % 3),
                                   float(-420 + 61 * i), float(300 - 47 * i), float(23 * i),
                                   uint8_t(i == 4 ? 3 : 0)));
        // A fifteenth record on object 2's place, so that picks there meet two objects.
        a.push_back(makeObject(9, 10, a[2].x, a[2].y)); // on object 2's place
        vxtest::writeFile(prog / "LMdefault" / "lo020201.dat", vxtest::objectFile(a));
        vxtest::writeFile(
            prog / "LMdefault" / "lo020302.dat",
            vxtest::objectFile({makeObject(6, 0, 100, 100, 45), makeObject(7, 1, -150, 40, 10),
                                makeObject(8, 2, 0, -200, 300)}));
        const std::filesystem::path gfx = prog / "gfxfiles";
        std::filesystem::create_directories(gfx);
        const char* names[] = {"0600_a.jpg", "0601_b.jpg", "0701_c.jpg",
                               "0802_d.jpg", "090A_e.jpg", "0902_f.jpg"};
        for (int i = 0; i < 6; ++i)
            vxtest::writeJpeg(gfx / names[i], 16, 16, 0x2040C0u + 0x301000u * uint32_t(i));
        TForm1& f = create();
        f.loadpic->click();
        f.showloview->click();
        ASSERT_TRUE(dlg->errors.empty()) << dlg->errors.front();
        ASSERT_TRUE(v().Visible());
        // 14 generated records plus the one on object 2's place.
        ASSERT_EQ(lotab.head.count, 15);
    }

    // What the view must show, from lotab and the controls alone.
    void drawExpected(ui::TRecordCanvas& out, LoScreenPositions& pos) {
        Tloview& w = v();
        TForm1& f = *Form1;
        // The expected canvas is the size of the view's image.
        out.setSize(w.loimg->Width(), w.loimg->Height());
        LoDrawOptions o;
        o.view.magPosition = w.magzoom->Position();
        o.view.imgWidth = w.loimg->Width();
        o.view.imgHeight = w.loimg->Height();
        // The manual angle counts only while manrotlm is checked and is read from the selected
        // text of rotdbg, for example "270" gives 270.0.
        o.view.manRot = w.manrotlm->Checked()
                            ? double(StrToInt(w.rotdbg->Items()[w.rotdbg->ItemIndex()]))
                            : 0.0;
        o.view.rotLmFlag = w.rotlm->Checked();
        // Landmark records are numbered from 1, one above the pick-list row.
        o.view.lmRota = double(lmfile.rec(f.lmpicklist->ItemIndex() + 1).rota);
        o.objcorPosition = w.objcor->Position();
        // Half the icon size, for example 20 gives 10.
        o.iconHalf = w.imgsz->Position() / 2;
        o.rotObjFlag = w.rotobj->Checked();
        o.showPics = w.showpics->Checked();
        o.selected = w.lolist->ItemIndex();
        TCanvasLoCanvas c(out, iconOf);
        // Gray background first, then a yellow 2 x 2 outline with a lime brush at the image's
        // middle, before any object.
        c.setBrushColor(lodraw::clGray);
        c.fillRect({0, 0, o.view.imgWidth, o.view.imgHeight});
        c.setBrushColor(lodraw::clLime);
        c.setPenColor(lodraw::clYellow);
        c.polyline(movePoly(o.view.imgWidth / 2, o.view.imgHeight / 2, makeRectPoly(2, 2)));
        // The selected object is passed to every draw; it is null when no row is selected.
        const LOobject* selected = o.selected >= 0 ? &lotab.objs[o.selected] : nullptr;
        // Only the first loDrawMax records are drawn, as in the view.
        for (int i = 0; i < std::min<int>(lotab.head.count, loDrawMax); ++i) {
            // drawLoObject returns the object's screen point, or nothing when it is not placed;
            // hide flag 3 is passed as its own argument.
            const std::optional<TPoint> at = drawLoObject(c, o, lotab.objs[i], i == o.selected,
                                                          lotab.objs[i].hide == 3, selected);
            pos.placed[i] = at.has_value();
            if (at) {
                pos.scrX[i] = at->X;
                pos.scrY[i] = at->Y;
            }
        }
    }

    // The view's recording and the expected drawing over 2400 x 2400 pixels
    // around the landmark origin, and the places the hit test uses.
    void expectShowsTheTable(const std::string& what) {
        ASSERT_TRUE(dlg->errors.empty()) << what << ": " << dlg->errors.front();
        ui::TRecordCanvas expected;
        LoScreenPositions pos;
        drawExpected(expected, pos);
        // Two buffers of 2400 x 2400 pixels, 5,760,000 each.
        constexpr int side = 2400;
        std::vector<uint32_t> a(size_t(side) * side), b(a.size());
        // The window's origin centres the square on the image's middle: an 8800-wide image gives
        // 4400 - 1200 = 3200.
        const ui::RasterWindow wa{a.data(),
                                  side,
                                  side,
                                  size_t(side),
                                  v().loimg->Width() / 2 - side / 2,
                                  v().loimg->Height() / 2 - side / 2};
        // The same window over the second buffer, so that both drawings cover the same pixels.
        ui::RasterWindow wb = wa;
        wb.pixels = b.data();
        v().loimg->recording().render(wa);
        expected.render(wb);
        long n = 0;
        size_t first = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && n++ == 0) first = i;
        // The index is turned back into image coordinates: column = index % side and row = index /
        // side, each added to the origin.
        EXPECT_EQ(n, 0) << what << ": pixels differ, the first at " << wa.ox + int64_t(first % side)
                        << "," << wa.oy + int64_t(first / side);
        // The hit test's placements must match the expected drawing's, object by object.
        for (int i = 0; i < std::min<int>(lotab.head.count, loDrawMax); ++i) {
            EXPECT_EQ(v().scr.placed[i], pos.placed[i]) << what << ": object " << i;
            if (!pos.placed[i]) continue;
            EXPECT_EQ(v().scr.scrX[i], pos.scrX[i]) << what << ": object " << i;
            EXPECT_EQ(v().scr.scrY[i], pos.scrY[i]) << what << ": object " << i;
        }
    }

    // Each step, then a redraw that changes nothing of the view's settings
    // (the view's pop-up menu opening), then the comparison.
    void run(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i].act();
            // The pop-up menu redraws the view without changing its settings, so each step is
            // compared after a fresh redraw.
            v().editmenPopup();
            ASSERT_NO_FATAL_FAILURE(expectShowsTheTable(std::to_string(i) + ": " + steps[i].what));
            // The run stops at the first failing step, so that later steps do not pile up messages
            // caused by it.
            if (HasFailure()) return;
        }
    }

    // --- the steps ---

    Step selectObject(int row) {
        return {"object row " + std::to_string(row), [this, row] {
                    // A row past the end selects the last row; for example, 15 in a three-object
                    // file selects row 2.
                    v().lolist->userSelect(std::min(row, v().lolist->Items().Count() - 1));
                }};
    }
    // The member pointer lets one builder move any of the viewer's track bars.
    Step bar(const char* name, ui::TTrackBar* Tloview::*member, int p) {
        return {std::string(name) + " " + std::to_string(p),
                [this, member, p] { (v().*member)->userSetPosition(p); }};
    }
    Step tick(const char* name, ui::TCheckBox* Tloview::*member) {
        return {name, [this, member] { (v().*member)->userToggle(); }};
    }
    // Hidden on the form, so its handler runs as a click would run it.
    Step turnObjects() {
        return {"rotate obj itself", [this] {
                    v().rotobj->setChecked(!v().rotobj->Checked());
                    v().rotobjClick();
                }};
    }
    Step manualRotation(int entry) {
        return {"manual rotation " + std::to_string(entry),
                [this, entry] { v().rotdbg->userClick(entry); }};
    }
    Step wheel(int delta) {
        return {"ctrl + wheel " + std::to_string(delta),
                [this, delta] { v().loimg->userWheel(delta, 100, 100, {.ctrl = true}); }};
    }
    // The selected landmark's rotation alone, chosen in the main window while
    // editing it.
    Step landmarkRotation(int entry) {
        // The landmark is put into edit mode, its rotation entry is chosen, and edit mode is
        // switched off again, so that only the rotation changes.
        return {"landmark rotation entry " + std::to_string(entry), [entry] {
                    TForm1& f = *Form1;
                    f.edLM->click();
                    f.LMrotation->userSelect(entry);
                    f.edLM->click();
                }};
    }
    Step landmark(int row) {
        return {"landmark row " + std::to_string(row),
                [row] { Form1->lmpicklist->userClick(row); }};
    }
    // A file of the template folder loaded with a double click.
    Step load(int line) {
        return {"load line " + std::to_string(line),
                [this, line] { v().lopick->userDblClick(line); }};
    }
    Step canvasLimit(int limit) {
        return {"canvas limit " + std::to_string(limit), [this, limit] {
                    // The limit is typed and then applied with a double click.
                    v().cvasz->userSetText(std::to_string(limit));
                    v().cvasz->userDblClick();
                }};
    }
    // Changes nothing: tells that the steps before left the image this size.
    Step imageIs(int width, int height) {
        return {"image " + std::to_string(width) + " x " + std::to_string(height),
                [this, width, height] {
                    EXPECT_EQ(v().loimg->Width(), width);
                    EXPECT_EQ(v().loimg->Height(), height);
                }};
    }
    Step activate() {
        return {"activation", [this] { v().userActivate(); }};
    }
    Step edit(bool on) {
        return {on ? "editing on" : "editing off",
                [this, on] { (on ? v().chgobj : v().stopedit)->click(); }};
    }
    // The mouse position is given relative to the image's middle.
    Step shiftMove(int x, int y) {
        return {"shift move to " + std::to_string(x) + "," + std::to_string(y), [this, x, y] {
                    v().loimg->userMouseMove({.shift = true}, v().loimg->Width() / 2 + x,
                                             v().loimg->Height() / 2 + y);
                }};
    }
    Step objectRotation(int deg) {
        return {"object rotation " + std::to_string(deg),
                [this, deg] { v().rotaobj->userSetPosition(deg); }};
    }
    Step hide() {
        return {"hide", [this] { v().hideobj->click(); }};
    }
    Step addObject(int row) {
        return {"add catalogue row " + std::to_string(row), [this, row] {
                    v().lobjects->userClick(row);
                    v().Addobj->click();
                }};
    }
    Step retype(int row) {
        return {"retype to catalogue row " + std::to_string(row), [this, row] {
                    v().lobjects->userClick(row);
                    v().chgobjtype->click();
                }};
    }
    Step cancelEdit() {
        return {"cancel edit", [this] { v().canceledit->click(); }};
    }
    Step pick(int x, int y) {
        return {"pick at " + std::to_string(x) + "," + std::to_string(y), [this, x, y] {
                    v().loimg->userMouseDown(ui::mbLeft, {}, v().loimg->Width() / 2 + x,
                                             v().loimg->Height() / 2 + y);
                }};
    }
};

} // namespace

// Every input of an object's place, outline and icon box changes alone at
// least once: the landmark's rotation (with "Rotate x,y loc of obj  with LM
// rota" ticked), the icon size (with "Show Icons" ticked), the image's height
// and width, the magnification, the box size, both rotation boxes and the
// manual rotation; and the object's own place, rotation and type.
TEST_F(ViewTest, EachInputChangedAloneShowsWhatTheTableSays) {
    ASSERT_NO_FATAL_FAILURE(opened());
    // Order matters here: canvasLimit(10000) followed by load(0) caps only the height, at 10000
    // with the width staying 8800; after magnification 64 and activation the width is capped as
    // well.
    run({
        selectObject(2),
        landmarkRotation(2),  // 90
        landmarkRotation(60), // 51
        landmark(2),          // another landmark, the same file
        tick("show icons", &Tloview::showpics),
        bar("icon size", &Tloview::imgsz, 40),
        bar("icon size", &Tloview::imgsz, 8),
        bar("magnification", &Tloview::magzoom, 20),
        bar("box size", &Tloview::objcor, 30),
        manualRotation(3),
        tick("rotate with the landmark", &Tloview::rotlm),
        landmarkRotation(5), // no effect while unticked
        tick("rotate with the landmark", &Tloview::rotlm),
        turnObjects(),
        turnObjects(),
        tick("manual rotation", &Tloview::manrotlm),
        tick("manual rotation", &Tloview::manrotlm),
        load(0),
        selectObject(0),
        imageIs(8800, 11000),
        canvasLimit(10000),
        load(0), // the image's height alone
        imageIs(8800, 10000),
        bar("magnification", &Tloview::magzoom, 64),
        activate(), // and its width (magnification 64 as before)
        imageIs(10000, 10000),
        wheel(120),
        edit(true),
        selectObject(5),
        shiftMove(37, -52),
        objectRotation(123),
        hide(),
        addObject(4),
        retype(9),
        pick(0, 0),
        cancelEdit(),
        load(1),
    });
}

TEST_F(ViewTest, RandomSequencesShowWhatTheTableSays) {
    ASSERT_NO_FATAL_FAILURE(opened());
    for (const uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // any(n) gives a value from 0 to n - 1.
        auto any = [&](int n) { return int(rng() % uint32_t(n)); };
        std::vector<Step> steps;
        for (int i = 0; i < 40; ++i) {
            switch (any(20)) {
            case 0:
                // Rows 0 to 15; 15 is past the last row and selects it.
                steps.push_back(selectObject(any(16)));
                break;
            case 1:
                // Entries 0 to 369, one for each of the 370 landmark rotation entries.
                steps.push_back(landmarkRotation(any(370)));
                break;
            case 2:
                steps.push_back(landmark(any(3)));
                break;
            case 3:
                steps.push_back(tick("show icons", &Tloview::showpics));
                break;
            case 4:
                // 8 to 64, the icon size bar's whole range.
                steps.push_back(bar("icon size", &Tloview::imgsz, 8 + any(57)));
                break;
            case 5:
                // 1 to 120, within the magnification bar's range of 1 to 400.
                steps.push_back(bar("magnification", &Tloview::magzoom, 1 + any(120)));
                break;
            case 6:
                // -150 to 150, the box size bar's whole range.
                steps.push_back(bar("box size", &Tloview::objcor, any(301) - 150));
                break;
            case 7:
                steps.push_back(manualRotation(any(9)));
                break;
            case 8:
                steps.push_back(tick("rotate with the landmark", &Tloview::rotlm));
                break;
            case 9:
                steps.push_back(turnObjects());
                break;
            case 10:
                steps.push_back(load(any(2)));
                break;
            case 11:
                // Half of these steps lift the limit to 30000; the others set it from 6000 to
                // 11999.
                steps.push_back(canvasLimit(any(2) ? 30000 : 6000 + any(6000)));
                break;
            case 12:
                steps.push_back(activate());
                break;
            case 13:
                steps.push_back(edit(any(2)));
                break;
            case 14:
                steps.push_back(shiftMove(any(600) - 300, any(600) - 300));
                break;
            case 15:
                steps.push_back(objectRotation(any(361)));
                break;
            case 16:
                steps.push_back(hide());
                break;
            case 17:
                steps.push_back(any(2) ? addObject(any(40)) : retype(any(40)));
                break;
            case 18:
                steps.push_back(pick(any(400) - 200, any(400) - 200));
                break;
            default:
                // any(20) gives 19 only here: either a cancel or a wheel turn of 120 up or down.
                steps.push_back(any(2) ? cancelEdit() : wheel(any(2) ? 120 : -120));
            }
        }
        run(steps);
        // A failing seed ends the test, so that later seeds do not repeat the same failure.
        if (HasFailure()) return;
    }
}
