#pragma once
// Pixels of a picture set aside in tiles of 8 x 8 before anything is drawn
// over them, so that the picture itself can serve as its own clean copy.
#include "support/helpers.h"
#include "ui/bitmap.h"

#include <cstdint>
#include <vector>

namespace vx {

class SavedTiles {
public:
    // Nothing kept, for a picture of that size.
    void reset(int width, int height);
    // Nothing kept, for no picture.
    void clear();
    // Keeps the pixels of pic within r whose tiles are not kept yet.
    void keep(const ui::TBitmap& pic, const TRect& r);
    // The kept pixels within r into to, pixel (x, y) at (x - dx, y - dy);
    // to is left as it is where nothing was kept.
    void copyInto(const TRect& r, ui::TBitmap& to, int dx, int dy) const;

private:
    static constexpr int tile = 8;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> at_;     // by tile: 1 + its index in pixels_, 0: none
    std::vector<uint32_t> pixels_; // 64 pixels a tile, row by row
    int across() const { return (width_ + tile - 1) / tile; }
    // r within the picture, and the tiles it reaches (inclusive).
    bool clip(const TRect& r, TRect& c, int& tx0, int& ty0, int& tx1, int& ty1) const;
};

} // namespace vx
