#include "locanvas.h"

namespace vx {

// Line by line, as Polyline draws it, without a list made for each object.
void TCanvasLoCanvas::polyline(const tmyrect& poly) {
    c_.MoveTo(poly.p[0].X, poly.p[0].Y);
    for (int i = 1; i < 5; ++i) c_.LineTo(poly.p[i].X, poly.p[i].Y);
}

void TCanvasLoCanvas::line(TPoint from, TPoint to) {
    c_.MoveTo(from.X, from.Y);
    c_.LineTo(to.X, to.Y);
}

void TCanvasLoCanvas::icon(int cls, int type, const TRect& dest) {
    if (!pictureOf_) return;
    if (const ui::TBitmap* pic = pictureOf_(cls, type)) c_.StretchDraw(dest, *pic);
}

} // namespace vx
