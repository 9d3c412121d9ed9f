// The map after any sequence of selections, edits, moves, deletes, zooms and
// loads shows what the records say: each full redraw is compared with a
// picture drawn here from the records and the controls alone (the map file
// decoded here, then every record's icon and cross placed with the
// calibration's transforms), never through the window's own clean copy, marks
// or placements.
#include "mainwindow_fixture.h"

#include "mapeditor/calibration.h"
#include "mapeditor/lmtext.h"
#include "support/errors.h"
#include "support/names.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vx;
namespace fs = std::filesystem;

namespace {

struct Step {
    std::string what;
    std::function<void()> act;
    bool redraws; // ends with a full redraw of its own; else "Redraw Map" follows
};

class MapMarksTest : public vxtest::MainWindowTest {
protected:
    // Ten records inside map k's picture: two of them overlap, two are
    // de-activated, the types include some without an icon, the sides 0 to 2.
    static std::vector<landmark> recordsFor(int k) {
        initMapTable();
        const latlong& m = maptab[size_t(k)];
        std::mt19937 rng(uint32_t(1000 + k));
        std::uniform_real_distribution<double> u(0.08, 0.9), v(0.08, 0.55);
        std::vector<landmark> recs;
        for (int i = 0; i < 10; ++i) {
            const float lat = float(m[northLat] - u(rng) * m[latRange]);
            const float lon = float(m[westLon] + v(rng) * m[lonRange]);
            landmark r = vxtest::makeLandmark(("r" + std::to_string(i)).c_str(), lat, lon,
                                              uint8_t(rng() % 13), uint8_t(rng() % 3));
            if (i == 3 || i == 7) {
                r.lat = -r.lat;
                r.lon = -r.lon;
            }
            recs.push_back(r);
        }
        recs[5].lat = recs[4].lat + 0.0005f; // within an icon of record 5
        recs[5].lon = recs[4].lon;
        return recs;
    }

    // Every map with its pictures, landmark and brigade files.
    TForm1& loaded() {
        fs::create_directories(prog / "LMdefault");
        for (int k = 0; k < 5; ++k) {
            const std::string file = vxtest::landmarkFile(recordsFor(k));
            vxtest::writeFile(prog / "LMdefault" / ("lndmrks" + std::to_string(k) + ".mlf"), file);
            vxtest::writeFile(prog / "LMdefault" / ("brigade" + std::to_string(k) + ".mbf"), file);
            vxtest::writeJpeg(cwd / mapfiles[size_t(k)], 4000, 3000, 0x336633 + 0x10 * uint32_t(k));
        }
        TForm1& w = create();
        load();
        return w;
    }

    // "Load this map", and the picture it shows decoded here from its file:
    // the clean map the marks are drawn over, taken apart from the window.
    void load() {
        f().loadpic->click();
        ui::TPicture p;
        p.LoadFromFile((cwd / mapfiles[size_t(f().mapchoice->ItemIndex())]).string());
        clean_.assign(p.Bitmap());
    }
    ui::TBitmap clean_;

    // What a full redraw must show, worked out from the records and the
    // controls alone.
    void drawExpected(TForm1& w, ui::TBitmap& out) const {
        out.assign(clean_);
        ui::TCanvas& c = out.Canvas();
        const int k = w.mapchoice->ItemIndex();
        const MapSizes sz{w.Image1->Width(), w.Image1->Height(), out.Width(), out.Height()};
        const bool landmarkMode = w.mlfORmbf->ItemIndex() == 0;
        for (int i = 1; i <= lmfile.count(); ++i) {
            const landmark& r = lmfile.rec(i);
            const bool central = r.lmid.at(lmSideSel) == 0;
            const int type = r.lmid.at(lmTypeSel);
            const bool bright = i == w.lmpicklist->ItemIndex() + 1 || w.hilite->Checked();
            const ui::TImageList* list =
                central ? (bright ? w.glist : w.dimGlist) : (bright ? w.allist : w.dimAllist);
            const int index = landmarkMode ? std::min(type, 10) : 6;
            // A point beyond 32 bits lies off the picture: nothing shows there.
            try {
                if (index < 10)
                    list->Draw(c, lonLatToPicX(k, sz, r.lon, r.lat), latToPicY(k, sz, r.lat),
                               index);
            } catch (const RangeError&) {
            }
            if (!(r.lat < 0 && r.lon < 0)) continue;
            int x = 0, y = 0;
            try {
                x = lonLatToPicX(k, sz, std::fabs(r.lon), std::fabs(r.lat));
                y = latToPicY(k, sz, std::fabs(r.lat));
            } catch (const RangeError&) {
                continue;
            }
            if (std::min(type, 10) < 10)
                (central ? w.dimGlist : w.dimAllist)->Draw(c, x, y, std::min(type, 10));
            c.Pen().setStyle(ui::psSolid);
            c.Pen().setColor(ui::clRed);
            c.Brush().setColor(ui::clRed);
            c.FrameRect({x - 10, y - 10, x + 10, y + 10});
            c.MoveTo(x - 10, y + 10);
            c.LineTo(x + 10, y - 10);
            c.MoveTo(x - 10, y - 10);
            c.LineTo(x + 10, y + 10);
        }
    }

    // Pixels where the two pictures differ, and the first of them.
    static std::string differences(const ui::TBitmap& shown, const ui::TBitmap& expected) {
        if (shown.Width() != expected.Width() || shown.Height() != expected.Height())
            return "size " + std::to_string(shown.Width()) + "x" + std::to_string(shown.Height()) +
                   " instead of " + std::to_string(expected.Width()) + "x" +
                   std::to_string(expected.Height());
        long n = 0;
        int fx = -1, fy = -1;
        for (int y = 0; y < shown.Height(); ++y) {
            const uint32_t *a = shown.scanLine(y), *b = expected.scanLine(y);
            if (std::equal(a, a + shown.Width(), b)) continue;
            for (int x = 0; x < shown.Width(); ++x)
                if (a[x] != b[x] && n++ == 0) {
                    fx = x;
                    fy = y;
                }
        }
        if (n == 0) return "";
        return std::to_string(n) + " pixels differ, the first at " + std::to_string(fx) + "," +
               std::to_string(fy);
    }

    // The picture and its half-size copy show the records.
    void expectShowsTheRecords(TForm1& w, const std::string& what) {
        ASSERT_TRUE(dlg->errors.empty()) << what << ": " << dlg->errors.front();
        ui::TBitmap expected;
        drawExpected(w, expected);
        const ui::TBitmap& pic = w.Image1->Picture().Bitmap();
        EXPECT_EQ(differences(pic, expected), "") << what;
        EXPECT_EQ(differences(pic.halfSize(), expected.halfSize()), "") << what << " (half size)";
    }

    void run(TForm1& w, const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            s.act();
            if (!s.redraws) w.redomap();
            const std::string what = std::to_string(i) + ": " + s.what;
            ASSERT_NO_FATAL_FAILURE(expectShowsTheRecords(w, what));
            if (HasFailure()) return; // the first step that went wrong tells most
        }
    }

    // --- the steps, each changing what its name says ---

    int selectedRow() { return f().lmpicklist->ItemIndex(); }
    landmark& selected() { return lmfile.rec(selectedRow() + 1); }

    // Edit mode around act, as the user does it: "Edit Landmark", the
    // change, "Commit changes".
    void editing(const std::function<void()>& act) {
        if (selectedRow() < 0) return;
        f().edLM->click();
        act();
        f().edLM->click();
    }
    static std::string text(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9f", v);
        return buf;
    }
    // The selected record's latitude or longitude alone, moved by delta
    // (away from 0 for a de-activated one), typed into "N<=>S" or "E<=>W"
    // with Enter.
    Step coordinate(bool east, double delta) {
        return {std::string(east ? "longitude " : "latitude ") + text(delta),
                [this, east, delta] {
                    if (selectedRow() < 0) return;
                    const float now = east ? selected().lon : selected().lat;
                    const double moved = std::fabs(now) + delta;
                    ui::TMaskEdit& box = east ? *f().eastcord : *f().northcord;
                    editing([&] {
                        box.userSetText(text(now < 0 ? -moved : moved));
                        box.userKeyPress('\r');
                    });
                },
                false};
    }
    Step latitude(double delta) { return coordinate(false, delta); }
    Step longitude(double delta) { return coordinate(true, delta); }
    // A click on the map while editing moves the record there and redraws.
    Step moveTo(double fx, double fy) {
        return {"move to " + text(fx) + "," + text(fy),
                [this, fx, fy] {
                    editing([&] {
                        f().Image1->userMouseDown(ui::mbLeft, {}, int(fx * f().Image1->Width()),
                                                  int(fy * f().Image1->Height()));
                    });
                },
                true};
    }
    Step select(int row) {
        return {"select row " + std::to_string(row),
                [this, row] {
                    f().lmpicklist->userClick(std::min(row, f().lmpicklist->Items().Count() - 1));
                },
                true};
    }
    Step highlight() {
        return {"highlight all", [this] { f().hilite->userToggle(); }, true};
    }
    Step deactivate() {
        return {"de-activate", [this] { f().deactobjs->click(); }, true};
    }
    Step reactivate() {
        return {"re-activate", [this] { f().reactobjs->click(); }, true};
    }
    Step erase() {
        return {"delete physically", [this] { f().erasobjs->click(); }, false};
    }
    Step add() {
        return {"add landmark", [this] { f().addLM->click(); }, false};
    }
    Step sideOf(int s) {
        return {"side " + std::to_string(s),
                [this, s] { editing([&] { f().side->userSelect(s); }); }, true};
    }
    Step typeOf(int t) {
        return {"type " + std::to_string(t),
                [this, t] {
                    editing([&] {
                        f().Lotype->userSelect(std::min(t, f().Lotype->Items().Count() - 1));
                    });
                },
                true};
    }
    Step zoom(int p) {
        return {"zoom bar " + std::to_string(p), [this, p] { f().zoombar->userSetPosition(p); },
                true};
    }
    Step map(int k) {
        return {"map " + std::to_string(k), [this, k] { f().mapchoice->userSelect(k); }, false};
    }
    Step mode(int m) {
        return {"mode " + std::to_string(m), [this, m] { f().mlfORmbf->userSelect(m); }, false};
    }
    Step undo() {
        return {"edit, move, undo",
                [this] {
                    if (selectedRow() < 0) return;
                    f().edLM->click();
                    f().Image1->userMouseDown(ui::mbLeft, {}, f().Image1->Width() / 3,
                                              f().Image1->Height() / 3);
                    f().undoLM->click();
                    f().edLM->click();
                },
                true};
    }
    Step reload() {
        return {"load", [this] { load(); }, true};
    }
    // The records as they are now stay in the files, so a load changes
    // only the picture: another width or height than the last.
    Step loadPicture(int width, int height) {
        return {"load a picture of " + std::to_string(width) + "x" + std::to_string(height),
                [this, width, height] {
                    const int k = f().mapchoice->ItemIndex();
                    const bool brigades = f().mlfORmbf->ItemIndex() == 1;
                    saveLandmarkFile((prog / "LMdefault" /
                                      ((brigades ? "brigade" : "lndmrks") + std::to_string(k) +
                                       (brigades ? ".mbf" : ".mlf")))
                                         .string(),
                                     lmfile);
                    vxtest::writeJpeg(cwd / mapfiles[size_t(k)], width, height, 0x445566);
                    load();
                },
                true};
    }
};

} // namespace

// Each input of a mark's place changes alone at least once: the latitude,
// the longitude, the map, the picture's width and height, the map's size on
// screen; then the selection, highlight, side, type, mode, activation,
// a move followed by a delete, an add and an undo.
TEST_F(MapMarksTest, EachInputChangedAloneShowsWhatTheRecordsSay) {
    TForm1& w = loaded();
    ASSERT_NO_FATAL_FAILURE(expectShowsTheRecords(w, "load"));
    run(w, {
               select(2),
               latitude(0.01),
               latitude(-0.004),
               longitude(0.02),
               select(3), // de-activated: its cross moves with its latitude
               latitude(0.006),
               select(0),
               zoom(4000),
               loadPicture(4000, 2400), // the height alone
               loadPicture(4000, 3000),
               loadPicture(3200, 3000), // the width alone
               loadPicture(4000, 3000),
               zoom(2400), // the size on screen alone
               map(3),     // the map alone
               map(4),
               select(1),
               moveTo(0.4, 0.5),
               erase(), // moved, then deleted: no ghost where it went
               highlight(),
               highlight(),
               select(4),
               deactivate(),
               reactivate(),
               sideOf(1),
               typeOf(9),
               typeOf(12),
               mode(1),
               mode(0),
               add(),
               select(99), // the new, last row
               moveTo(0.2, 0.2),
               undo(),
               reload(),
           });
}

// Random sequences of the same steps, each seed its own.
TEST_F(MapMarksTest, RandomSequencesShowWhatTheRecordsSay) {
    TForm1& w = loaded();
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        auto real = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        std::vector<Step> steps;
        for (int i = 0; i < 45; ++i) {
            switch (pick(17)) {
            case 0:
                steps.push_back(select(pick(12)));
                break;
            case 1:
                steps.push_back(latitude(real(-0.02, 0.02)));
                break;
            case 2:
                steps.push_back(longitude(real(-0.03, 0.03)));
                break;
            case 3:
                steps.push_back(moveTo(real(0.05, 0.9), real(0.05, 0.9)));
                break;
            case 4:
                steps.push_back(highlight());
                break;
            case 5:
                steps.push_back(deactivate());
                break;
            case 6:
                steps.push_back(reactivate());
                break;
            case 7:
                steps.push_back(erase());
                break;
            case 8:
                steps.push_back(add());
                break;
            case 9:
                steps.push_back(sideOf(pick(2)));
                break;
            case 10:
                steps.push_back(typeOf(pick(12)));
                break;
            case 11:
                steps.push_back(zoom(1345 + pick(6656)));
                break;
            case 12:
                steps.push_back(map(pick(5)));
                break;
            case 13:
                steps.push_back(mode(pick(2)));
                break;
            case 14:
                steps.push_back(undo());
                break;
            case 15:
                steps.push_back(reload());
                break;
            default:
                steps.push_back(loadPicture(pick(2) ? 4000 : 2000 + pick(2000),
                                            pick(2) ? 3000 : 1500 + pick(1500)));
            }
        }
        run(w, steps);
        if (HasFailure()) return;
    }
}
