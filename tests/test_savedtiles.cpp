// The tiles a picture sets aside before it is drawn on must give back exactly
// the pixels it held, wherever the drawing reached, and nothing else.
#include "mapeditor/savedtiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vx {
namespace {

uint32_t original(int x, int y) {
    return 0xff000000u | uint32_t(x * 977 + y * 131);
}

void fill(ui::TBitmap& b, uint32_t (*px)(int, int)) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.scanLine(y)[x] = px(x, y);
}

// Whether (x, y) lies in an 8 x 8 tile that one of rs reaches within the picture.
bool tileReached(int x, int y, int w, int h, const std::vector<TRect>& rs) {
    for (const TRect& r : rs) {
        const int l = std::max(r.Left, 0), t = std::max(r.Top, 0);
        const int rr = std::min(r.Right, w), b = std::min(r.Bottom, h);
        if (l >= rr || t >= b) continue;
        if (x / 8 >= l / 8 && x / 8 <= (rr - 1) / 8 && y / 8 >= t / 8 && y / 8 <= (b - 1) / 8)
            return true;
    }
    return false;
}

TEST(SavedTiles, GivesBackThePixelsHeldBeforeTheFirstDrawingAndNothingElse) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<TRect> kept;
    };
    const std::vector<Case> cases = {
        {"nothing kept", 21, 13, {}},
        {"one pixel", 21, 13, {{9, 9, 10, 10}}},
        {"the ragged last tiles", 21, 13, {{17, 9, 21, 13}}},
        {"beyond every edge", 21, 13, {{-5, -5, 40, 40}}},
        {"outside and empty", 21, 13, {{30, 0, 40, 5}, {4, 4, 4, 9}, {-9, -9, -1, -1}}},
        {"overlapping, kept again", 64, 40, {{3, 3, 20, 20}, {10, 10, 30, 35}, {3, 3, 20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TBitmap pic;
        pic.setSize(c.w, c.h);
        fill(pic, original);
        SavedTiles tiles;
        tiles.reset(c.w, c.h);
        for (const TRect& r : c.kept) {
            tiles.keep(pic, r);
            // Drawn over at once: a later keep of the same place must not take this.
            for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, c.h); ++y)
                for (int x = std::max(r.Left, 0); x < std::min(r.Right, c.w); ++x)
                    pic.scanLine(y)[x] = 0xff00ff00u;
        }
        // Given back into a raster of its own, shifted by (3, 2), over a sentinel.
        const TRect all{0, 0, c.w, c.h};
        ui::TBitmap out;
        out.setSize(c.w, c.h);
        const TRect part{3, 2, c.w, c.h};
        fill(out, [](int, int) { return 0xdeadbeefu; });
        tiles.copyInto(part, out, 3, 2);
        int wrong = 0;
        for (int y = 2; y < c.h; ++y)
            for (int x = 3; x < c.w; ++x) {
                const uint32_t want =
                    tileReached(x, y, c.w, c.h, c.kept) ? original(x, y) : 0xdeadbeefu;
                wrong += out.scanLine(y - 2)[x - 3] != want;
            }
        EXPECT_EQ(wrong, 0);
        // And back into the picture itself: every pixel as it was, wherever drawn.
        tiles.copyInto(all, pic, 0, 0);
        wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) wrong += pic.scanLine(y)[x] != original(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SavedTiles, AResetForgetsWhatWasKept) {
    ui::TBitmap pic;
    pic.setSize(16, 16);
    fill(pic, original);
    SavedTiles tiles;
    tiles.reset(16, 16);
    tiles.keep(pic, {0, 0, 16, 16});
    for (const int w : {16, 0}) {
        if (w)
            tiles.reset(w, w);
        else
            tiles.clear();
        ui::TBitmap out;
        out.setSize(16, 16);
        fill(out, [](int, int) { return 0xdeadbeefu; });
        tiles.copyInto({0, 0, 16, 16}, out, 0, 0);
        int changed = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) changed += out.scanLine(y)[x] != 0xdeadbeefu;
        EXPECT_EQ(changed, 0) << (w ? "reset" : "clear");
    }
}

} // namespace
} // namespace vx
