// The clean copy of the map picture (mapbackup): the picture as loaded,
// before any mark. A load keeps it in the picture itself and sets aside only
// what a mark is about to cover; mapbackup is filled only when the picture
// may change without a new clean copy being taken.
#include "mapeditor/Unit1.h"

#include "mapeditor/lmfile.h"
#include "mapeditor/lmtext.h"
#include "support/fileio.h"
#include "support/helpers.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {

constexpr int tile = 8;

int tilesAcross(const ui::TBitmap& b) {
    return (b.Width() + tile - 1) / tile;
}

// r within the picture, and the tiles it reaches (tx0..tx1, ty0..ty1 inclusive).
bool clipToTiles(const ui::TBitmap& b, const TRect& r, TRect& c, int& tx0, int& ty0, int& tx1,
                 int& ty1) {
    c = {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, b.Width()),
         std::min(r.Bottom, b.Height())};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return false;
    tx0 = c.Left / tile;
    ty0 = c.Top / tile;
    tx1 = (c.Right - 1) / tile;
    ty1 = (c.Bottom - 1) / tile;
    return true;
}

} // namespace

void TForm1::takeCleanCopy() {
    ui::TBitmap& pic = Image1->Picture().Bitmap();
    // Whatever draws on the picture, its clean pixels are kept first.
    pic.OnBeforeWrite = [this](const TRect& r) { keepCleanUnder(r); };
    // Its size, with no pixels written: the system gives it no memory yet.
    mapbackup->Bitmap().setSizeUntouched(pic.Width(), pic.Height());
    cleanInPicture_ = true;
    cleanTileAt_.assign(size_t(tilesAcross(pic)) * size_t((pic.Height() + tile - 1) / tile), 0);
    cleanTiles_.clear();
    cleanCopyTaken();
}

void TForm1::keepCleanUnder(const TRect& r) {
    if (!cleanInPicture_) return;
    const ui::TBitmap& pic = Image1->Picture().Bitmap();
    TRect c;
    int tx0, ty0, tx1, ty1;
    if (!clipToTiles(pic, r, c, tx0, ty0, tx1, ty1)) return;
    const int across = tilesAcross(pic);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            uint32_t& at = cleanTileAt_[size_t(ty) * size_t(across) + size_t(tx)];
            if (at) continue;
            at = uint32_t(cleanTiles_.size() / (tile * tile)) + 1;
            cleanTiles_.resize(cleanTiles_.size() + tile * tile);
            uint32_t* out = cleanTiles_.data() + (at - 1) * tile * tile;
            const int w = std::min(tile, pic.Width() - tx * tile);
            const int h = std::min(tile, pic.Height() - ty * tile);
            for (int y = 0; y < h; ++y)
                std::memcpy(out + y * tile, pic.scanLine(ty * tile + y) + tx * tile, size_t(w) * 4);
        }
}

void TForm1::copySavedTiles(const TRect& r, ui::TBitmap& to, int dx, int dy) const {
    const ui::TBitmap& pic = Image1->Picture().Bitmap();
    TRect c;
    int tx0, ty0, tx1, ty1;
    if (!clipToTiles(pic, r, c, tx0, ty0, tx1, ty1)) return;
    const int across = tilesAcross(pic);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const uint32_t at = cleanTileAt_[size_t(ty) * size_t(across) + size_t(tx)];
            if (!at) continue; // the picture there is clean
            const uint32_t* in = cleanTiles_.data() + (at - 1) * tile * tile;
            const int x0 = std::max(c.Left, tx * tile), x1 = std::min(c.Right, tx * tile + tile);
            const int y0 = std::max(c.Top, ty * tile), y1 = std::min(c.Bottom, ty * tile + tile);
            for (int y = y0; y < y1; ++y)
                std::memcpy(to.scanLine(y - dy) + (x0 - dx),
                            in + (y - ty * tile) * tile + (x0 - tx * tile), size_t(x1 - x0) * 4);
        }
}

void TForm1::restoreClean(const TRect& r) {
    ui::TBitmap& pic = Image1->Picture().Bitmap();
    if (!cleanInPicture_) {
        pic.assignRect(mapbackup->Bitmap(), r);
        return;
    }
    copySavedTiles(r, pic, 0, 0);
    pic.changed(r);
}

void TForm1::cleanInto(ui::TBitmap& dst, const TRect& r) const {
    const ui::TBitmap& from = cleanInPicture_ ? Image1->Picture().Bitmap() : mapbackup->Bitmap();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(dst.scanLine(y - r.Top), from.scanLine(y) + r.Left,
                    size_t(r.Right - r.Left) * 4);
    if (cleanInPicture_) copySavedTiles(r, dst, r.Left, r.Top);
}

void TForm1::keepCleanApart() {
    if (!cleanInPicture_) return;
    const ui::TBitmap& pic = Image1->Picture().Bitmap();
    ui::TBitmap& clean = mapbackup->Bitmap();
    clean.setSizeUninitialized(pic.Width(), pic.Height());
    cleanInto(clean, {0, 0, pic.Width(), pic.Height()});
    cleanInPicture_ = false;
    cleanTileAt_.clear();
    cleanTiles_.clear();
    clean.changed();
    cleanVersion_ = clean.version();
}

// As the load decides it: a mode chosen, and a template file there that
// reads. (The file is read again by the load itself.)
bool TForm1::loadTakesCleanCopy(int k) const {
    const int mode = mlfORmbf->ItemIndex();
    if (mode < 0 || mode > 1) return false;
    const std::string path =
        appDir() + templateDir() + filebase[mode] + std::to_string(k) + mlfORmbf->Items()[mode];
    if (!fileExists(path)) return false;
    try {
        (void)readLandmarkFile(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vx
