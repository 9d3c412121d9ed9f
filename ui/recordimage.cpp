/*
 * Ties a recording canvas to a control: the canvas follows the control's size, and each change to
 * it calls invalidateChanged. Painting renders only the exposed part. When cairo's target is an
 * unscaled 32-bit image surface at a whole-pixel offset, the canvas writes straight into the
 * surface's pixels. Any other target goes through a bitmap of the exposed size that cairo then
 * paints. The view origin and wheel scrolling come from an enclosing TScrollBox, since the peer
 * covers only the visible part.
 */
#include "recordimage.h"

#include "scrollbox.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace vx::ui {

TRecordImage::TRecordImage() {
    // changedPart then hands out the damage gathered since its last call.
    canvas_.OnChange = [this] { invalidateChanged(); };
}

std::optional<std::vector<TRect>> TRecordImage::changedPart() {
    return canvas_.takeDamage();
}

void TRecordImage::resized() {
    // Each resize gives the canvas a fresh, white surface of the new size.
    canvas_.setSize(Width(), Height());
}

bool TRecordImage::takesPointerAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

TPoint TRecordImage::viewOrigin() const {
    // Example: at Top 0 with the vertical bar at 300, the origin's Y is -300.
    TPoint o{Left(), Top()};
    if (auto* box = dynamic_cast<const TScrollBox*>(Parent())) {
        o.X -= box->HorzScrollBar().Position();
        o.Y -= box->VertScrollBar().Position();
    }
    return o;
}

bool TRecordImage::scrollByWheel(int delta, bool horz) {
    auto* box = dynamic_cast<TScrollBox*>(Parent());
    if (!box) return false;
    TControlScrollBar& bar = horz ? box->HorzScrollBar() : box->VertScrollBar();
    const int page = horz ? box->ClientWidth() : box->ClientHeight();
    // The step is at least 1; for a 400-pixel page, 400^(2/3) is about 54.3, so the step is 54.
    const int step = std::max(1, int(std::lround(std::pow(double(page), 2.0 / 3.0))));
    // A positive delta moves the bar back towards its start.
    bar.setPosition(bar.Position() + (delta > 0 ? -step : step));
    return true;
}

namespace {

// cr's target pixels when they can be written straight (an image surface
// drawn on without scaling); the window then stands at the exposed part.
bool directWindow(cairo_t* cr, const TRect& exposed, RasterWindow& w) {
    cairo_surface_t* s = cairo_get_target(cr);
    // Only 32-bit image surfaces qualify, so each pixel is one uint32_t.
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t f = cairo_image_surface_get_format(s);
    if (f != CAIRO_FORMAT_RGB24 && f != CAIRO_FORMAT_ARGB32) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(s, &dx, &dy);
    const double tx = m.x0 + dx, ty = m.y0 + dy;
    // With unit scale and a whole-pixel translation, control pixel (x, y) is surface pixel (x+ox,
    // y+oy).
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || tx != std::floor(tx) ||
        ty != std::floor(ty))
        return false;
    // The exposed part within cr's clip and the surface, in control pixels.
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const int64_t ox = static_cast<int64_t>(tx), oy = static_cast<int64_t>(ty);
    const int64_t sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    // The clip is rounded inwards, so a partly clipped pixel is never written. -ox is where the
    // surface starts in control pixels: with ox = -10, x0 is at least 10.
    const int64_t x0 = std::max({int64_t(exposed.Left), int64_t(std::ceil(cx0)), -ox});
    const int64_t y0 = std::max({int64_t(exposed.Top), int64_t(std::ceil(cy0)), -oy});
    const int64_t x1 = std::min({int64_t(exposed.Right), int64_t(std::floor(cx1)), sw - ox});
    const int64_t y1 = std::min({int64_t(exposed.Bottom), int64_t(std::floor(cy1)), sh - oy});
    w = {};
    // An empty intersection still counts as direct, with w left empty, so callers paint nothing
    // and skip the bitmap path.
    if (x0 >= x1 || y0 >= y1) return true;
    // Cairo must finish pending drawing before its pixels are written by hand.
    cairo_surface_flush(s);
    // The stride is given in bytes and is turned into pixels per row.
    const size_t stride = size_t(cairo_image_surface_get_stride(s)) / 4;
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    w = {data + size_t(y0 + oy) * stride + size_t(x0 + ox),
         static_cast<int>(x1 - x0),
         static_cast<int>(y1 - y0),
         stride,
         x0,
         y0};
    return true;
}

} // namespace

TRect TRecordImage::opaquePart(const TRect& exposed) const {
    const TRect r{std::max(exposed.Left, 0), std::max(exposed.Top, 0),
                  std::min(exposed.Right, Width()), std::min(exposed.Bottom, Height())};
    // When nothing overlaps, the answer is an empty rectangle.
    return r.Right > r.Left && r.Bottom > r.Top ? r : TRect{0, 0, 0, 0};
}

void TRecordImage::paintParts(cairo_t* cr, const TRect& exposed,
                              std::span<const TRect> parts) const {
    if (exposed.Right <= exposed.Left || exposed.Bottom <= exposed.Top) return;
    RasterWindow w;
    // The fallback paints every exposed pixel, which the contract allows for pixels outside parts.
    if (!directWindow(cr, exposed, w)) {
        paint(cr, exposed);
        return;
    }
    if (!w.pixels) return;
    canvas_.render(w, parts);
    // Tells cairo that its pixels changed behind its back.
    cairo_surface_mark_dirty(cairo_get_target(cr));
}

void TRecordImage::paint(cairo_t* cr, const TRect& exposed) const {
    if (exposed.Right <= exposed.Left || exposed.Bottom <= exposed.Top) return;
    RasterWindow w;
    if (directWindow(cr, exposed, w)) {
        if (!w.pixels) return;
        canvas_.render(w);
        cairo_surface_mark_dirty(cairo_get_target(cr));
        return;
    }
    // Any other target: through a raster of the exposed size.
    const int64_t x0 = std::max(exposed.Left, 0), y0 = std::max(exposed.Top, 0);
    const int64_t x1 = std::min(exposed.Right, Width()), y1 = std::min(exposed.Bottom, Height());
    if (x0 >= x1 || y0 >= y1) return;
    TBitmap part;
    part.setSize(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    // The bitmap's rows are passed as tightly packed, with the stride equal to its width.
    canvas_.render({reinterpret_cast<uint32_t*>(part.data()), part.Width(), part.Height(),
                    size_t(part.Width()), x0, y0});
    cairo_save(cr);
    // The bitmap's first pixel lands on control pixel (x0, y0).
    cairo_set_source_surface(cr, part.surface(), double(x0), double(y0));
    cairo_rectangle(cr, double(x0), double(y0), double(x1 - x0), double(y1 - y0));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace vx::ui
