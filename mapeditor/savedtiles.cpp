/*
 * SavedTiles keeps a picture's own pixels in 8 x 8 tiles, each tile kept the first time a
 * rectangle that touches it is passed to keep. reset sizes the per-tile index for a picture and
 * drops every kept pixel. keep appends any tile not yet kept to one shared pool. copyInto writes
 * kept pixels back and leaves the rest of the target alone. Until the next reset a kept tile is
 * never kept again, so copyInto returns the pixels from the first keep that reached it.
 */
#include "mapeditor/savedtiles.h"

#include <algorithm>
#include <cstring>

namespace vx {

// The table has one entry per tile, rounded up: a 20 x 10 picture gives 3 x 2 = 6 entries, all 0
// (nothing kept).
void SavedTiles::reset(int width, int height) {
    width_ = width;
    height_ = height;
    at_.assign(size_t(across()) * size_t((height + tile - 1) / tile), 0);
    pixels_.clear();
}

void SavedTiles::clear() {
    reset(0, 0);
}

bool SavedTiles::clip(const TRect& r, TRect& c, int& tx0, int& ty0, int& tx1, int& ty1) const {
    c = {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width_),
         std::min(r.Bottom, height_)};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return false;
    // The tile range is inclusive: c = {5, 0, 17, 8} reaches tiles 0 to 2 across and row 0 only.
    tx0 = c.Left / tile;
    ty0 = c.Top / tile;
    tx1 = (c.Right - 1) / tile;
    ty1 = (c.Bottom - 1) / tile;
    return true;
}

void SavedTiles::keep(const ui::TBitmap& pic, const TRect& r) {
    TRect c;
    int tx0, ty0, tx1, ty1;
    if (!clip(r, c, tx0, ty0, tx1, ty1)) return;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            uint32_t& at = at_[size_t(ty) * size_t(across()) + size_t(tx)];
            if (at) continue;
            // The index is stored plus 1 so that 0 can mean none. The pool grows by 64 pixels per
            // tile.
            at = uint32_t(pixels_.size() / (tile * tile)) + 1;
            pixels_.resize(pixels_.size() + tile * tile);
            uint32_t* out = pixels_.data() + (at - 1) * tile * tile;
            // An edge tile is only partly copied: at width 20, tile 2 takes 4 columns, and the
            // rest of the slot stays zero.
            const int w = std::min(tile, width_ - tx * tile);
            const int h = std::min(tile, height_ - ty * tile);
            for (int y = 0; y < h; ++y)
                std::memcpy(out + y * tile, pic.scanLine(ty * tile + y) + tx * tile, size_t(w) * 4);
        }
}

void SavedTiles::copyInto(const TRect& r, ui::TBitmap& to, int dx, int dy) const {
    TRect c;
    int tx0, ty0, tx1, ty1;
    if (!clip(r, c, tx0, ty0, tx1, ty1)) return;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const uint32_t at = at_[size_t(ty) * size_t(across()) + size_t(tx)];
            if (!at) continue;
            const uint32_t* in = pixels_.data() + (at - 1) * tile * tile;
            // Only the part of the tile inside c is copied. The target must cover c shifted by
            // (dx, dy).
            const int x0 = std::max(c.Left, tx * tile), x1 = std::min(c.Right, tx * tile + tile);
            const int y0 = std::max(c.Top, ty * tile), y1 = std::min(c.Bottom, ty * tile + tile);
            for (int y = y0; y < y1; ++y)
                std::memcpy(to.scanLine(y - dy) + (x0 - dx),
                            in + (y - ty * tile) * tile + (x0 - tx * tile), size_t(x1 - x0) * 4);
        }
}

} // namespace vx
