// The clean copy of the map picture (mapbackup): the picture as loaded,
// before any mark. A load keeps it in the picture itself and sets aside only
// what a mark is about to cover; mapbackup is filled only when the picture
// may change without a new clean copy being taken.
#include "mapeditor/Unit1.h"

#include "mapeditor/lmfile.h"
#include "mapeditor/lmtext.h"
#include "support/fileio.h"
#include "support/helpers.h"

#include <cstring>

namespace vx {

void TForm1::takeCleanCopy() {
    ui::TBitmap& pic = Image1->Picture().Bitmap();
    // Whatever draws on the picture, its clean pixels are kept first.
    pic.OnBeforeWrite = [this](const TRect& r) { keepCleanUnder(r); };
    // Its size, with no pixels written: the system gives it no memory yet.
    mapbackup->Bitmap().setSizeUntouched(pic.Width(), pic.Height());
    cleanInPicture_ = true;
    cleanTiles_.reset(pic.Width(), pic.Height());
    cleanCopyTaken();
}

void TForm1::keepCleanUnder(const TRect& r) {
    if (cleanInPicture_) cleanTiles_.keep(Image1->Picture().Bitmap(), r);
}

void TForm1::restoreClean(const TRect& r) {
    ui::TBitmap& pic = Image1->Picture().Bitmap();
    if (!cleanInPicture_) {
        pic.assignRect(mapbackup->Bitmap(), r);
        return;
    }
    cleanTiles_.copyInto(r, pic, 0, 0);
    pic.changed(r);
}

void TForm1::cleanInto(ui::TBitmap& dst, const TRect& r) const {
    const ui::TBitmap& from = cleanInPicture_ ? Image1->Picture().Bitmap() : mapbackup->Bitmap();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(dst.scanLine(y - r.Top), from.scanLine(y) + r.Left,
                    size_t(r.Right - r.Left) * 4);
    if (cleanInPicture_) cleanTiles_.copyInto(r, dst, r.Left, r.Top);
}

void TForm1::keepCleanApart() {
    if (!cleanInPicture_) return;
    const ui::TBitmap& pic = Image1->Picture().Bitmap();
    ui::TBitmap& clean = mapbackup->Bitmap();
    clean.setSizeUninitialized(pic.Width(), pic.Height());
    cleanInto(clean, {0, 0, pic.Width(), pic.Height()});
    cleanInPicture_ = false;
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
