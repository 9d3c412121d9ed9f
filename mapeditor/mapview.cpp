// The map picture with its landmark icons, and the zoom bar.
#include "mapeditor/Unit1.h"

#include "mapeditor/lmfile.h"
#include "mapeditor/lmtext.h"
#include "mapeditor/mappick.h"
#include "support/dialogs.h"
#include "support/errors.h"
#include "support/names.h"

#include <algorithm>
#include <cmath>

namespace vx {

// A single record (which >= 0) is drawn over whatever the picture shows. If the picture's version
// moved since the last draw, drawnKnown_ is cleared, so the next full redraw starts again from the
// clean copy.
void TForm1::draw(int which) {
    ui::TBitmap& pic = Image1->Picture().Bitmap();
    const ui::TBitmap& clean = mapbackup->Bitmap();
    if (which >= 0) {
        if (pic.version() != drawnVersion_) drawnKnown_ = false;
        drawLMs(which);
        drawnVersion_ = pic.version();
        Image1->invalidate();
        return;
    }
    // Old marks can be wiped area by area only while the picture holds what the last draw left and
    // the clean copy is the same one, of the same size.
    const bool standing = drawnKnown_ && pic.version() == drawnVersion_ &&
                          clean.version() == cleanVersion_ && pic.Width() == clean.Width() &&
                          pic.Height() == clean.Height();
    std::vector<Marks> now = currentMarks();
    // A new selection changes the brightness of two records, so redrawChanged patches just their
    // areas. It returns false when the record count changed or more than 16 records differ, and
    // the code falls through to a full redraw.
    if (standing && marksKnown_) {
        // The picture already shows these marks: nothing to write or repaint.
        if (now == drawnMarks_) return;
        if (redrawChanged(now)) {
            drawnVersion_ = pic.version();
            Image1->invalidate();
            return;
        }
    }
    // If the picture still stands, only the areas drawn before are restored. Otherwise the whole
    // clean bitmap is copied in.
    if (standing) {
        for (const TRect& r : drawnAreas_) restoreClean(r);
    } else {
        // Something else wrote on the picture: the clean copy no longer lives there.
        keepCleanApart();
        pic.assign(clean);
    }
    drawnAreas_.clear();
    drawnKnown_ = true;
    cleanVersion_ = clean.version();
    ui::TCanvas& canvas = Image1->Canvas();
    // The marks are drawn in record order, so a later record's icon lies over an earlier one's.
    // drawnAreas_ is rebuilt alongside for the next restore.
    for (const Marks& m : now) {
        drawMarks(canvas, m, 0, 0);
        addAreas(m, drawnAreas_);
    }
    drawnMarks_ = std::move(now);
    marksKnown_ = true;
    // The version is read after the drawing, so the marks written here do not look, at the next
    // call, like another writer.
    drawnVersion_ = pic.version();
    Image1->invalidate();
}

// Once a clean copy is taken, the picture is known to hold no marks. The next draw(-1) then finds
// a size mismatch with the empty drawnMarks_, restores nothing and draws every record.
void TForm1::cleanCopyTaken() {
    drawnAreas_.clear();
    drawnKnown_ = true;
    drawnMarks_.clear();
    marksKnown_ = true;
    drawnVersion_ = Image1->Picture().Bitmap().version();
    cleanVersion_ = mapbackup->Bitmap().version();
}

// Draws over whatever the picture holds, so what it shows is no longer
// known as the marks of a full redraw.
void TForm1::drawLMs(int which) {
    // -1 means records 1 to count. With no records, first (1) is greater than last (0) and nothing
    // is drawn.
    if (which != -1) checkRange(which, 1, lmCapacity, "landmark record");
    const int first = which == -1 ? 1 : which;
    const int last = which == -1 ? lmfile.count() : which;
    if (first > last) return;
    // drawnMarks_ no longer describes the picture, but the areas are still added, so a standing
    // full redraw still wipes these marks.
    marksKnown_ = false;
    ui::TCanvas& canvas = Image1->Canvas();
    for (int i = first; i <= last; ++i) {
        const Marks m = marksOf(i);
        drawMarks(canvas, m, 0, 0);
        addAreas(m, drawnAreas_);
    }
}

void TForm1::markInactive(int x, int y) {
    crossOn(Image1->Canvas(), x, y);
}

// The width follows the bar directly: position 2000 gives 2000 pixels. zoom itself is left
// unchanged.
void TForm1::Zoomupdn() {
    const int p = zoombar->Position();
    zoomfact->setCaption(std::to_string(p));
    const double f = p / 4000.0;
    Image1->setBounds(Image1->Left(), Image1->Top(), roundToInt(f * 4000.0), zoomHeight(p));
    showZoomInfo();
    showScrollInfo();
    dispLM();
}

void TForm1::zoombarupdn(ui::TShiftState, int wheelDelta, TPoint mousePos, bool&) {
    zoomfact->setCaption(std::to_string(wheelDelta) + " x/y : " + std::to_string(mousePos.X) + "/" +
                         std::to_string(mousePos.Y));
}

void TForm1::FormActivate() {
    // The picture can be zoomed no narrower than the scroll box.
    zoombar->setMin(ScrollBox1->Width());
}

void TForm1::showZoomInfo() {
    WxHLabel->setCaption(wxhLabel(Image1->Width(), Image1->Height()));
    zoomlabel->setCaption(zoomLabel(zoom));
}

void TForm1::showScrollInfo() {
    sbarXlabel->setCaption(" SBx pos:" + std::to_string(ScrollBox1->HorzScrollBar().Position()) +
                           "  Xsb: " + "50" + " lmX: " + std::to_string(lmX));
    SbarYlabel->setCaption(" SBy pos:" + std::to_string(ScrollBox1->VertScrollBar().Position()) +
                           "  Ysb: " + "50" + " lmY: " + std::to_string(lmY));
}

void TForm1::drawhilite() {
    draw(-1);
}
void TForm1::redomap() {
    draw(-1);
}
void TForm1::focselected() {
    draw(-1);
}

// A load sets zoom to 1024, so three doublings reach 8192 and the fourth is refused. The size is
// doubled from the current size, not recomputed from zoom.
void TForm1::do2x() {
    if (zoom >= 8192) {
        ShowMessage("Can not zoom in more..");
        return;
    }
    zoom *= 2;
    Image1->setBounds(Image1->Left(), Image1->Top(), Image1->Width() * 2, Image1->Height() * 2);
    showZoomInfo();
    showScrollInfo();
    dispLM();
}

// Integer halving loses odd pixels: a width of 4001 becomes 2000, and doubling it again gives
// 4000.
void TForm1::doHalfX() {
    if (zoom <= minzoom) {
        ShowMessage("Can not zoom out more..");
        return;
    }
    zoom /= 2;
    Image1->setBounds(Image1->Left(), Image1->Top(), Image1->Width() / 2, Image1->Height() / 2);
    showZoomInfo();
    showScrollInfo();
    dispLM();
}

void TForm1::ZoomIn1Click() {
    do2x();
}
void TForm1::ZoomOut1Click() {
    doHalfX();
}

} // namespace vx
