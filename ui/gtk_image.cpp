// Peers of images (a drawing area that paints only what is exposed, at the
// image's view origin, for pictures and recorded images alike) and of scroll
// boxes (a scrolled window with a viewport).
#include "application.h"
#include "gtk_peer.h"
#include "image.h"
#include "scrollbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx::ui {

using namespace gtk;

// Kept between exposes: fresh memory costs more than the painting. Made like
// the window's own surface, it is memory the X server shares where it can,
// so the upload copies nothing on the client's side.
static cairo_surface_t* scratchSurface(cairo_surface_t* window, int w, int h) {
    static cairo_surface_t* s = nullptr;
    if (!s || cairo_image_surface_get_width(s) < w || cairo_image_surface_get_height(s) < h) {
        const int sw = s ? std::max(w, cairo_image_surface_get_width(s)) : w;
        const int sh = s ? std::max(h, cairo_image_surface_get_height(s)) : h;
        if (s) cairo_surface_destroy(s);
        s = cairo_surface_create_similar_image(window, CAIRO_FORMAT_RGB24, sw, sh);
    }
    return s;
}

void gtk::paintExposedArea(GtkWidget* w, const GdkEventExpose* ev, const GdkRectangle& opaque,
                           const std::function<void(cairo_t*, const GdkRectangle&)>& paint) {
    const GdkRectangle& a = ev->area;
    if (a.width <= 0 || a.height <= 0) return;
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(
        gdk_cairo_create(gtk_widget_get_window(w)), cairo_destroy);
    cairo_surface_t* buf = scratchSurface(cairo_get_target(cr.get()), a.width, a.height);
    // The server may still be reading the last upload.
    cairo_surface_flush(buf);
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> t(cairo_create(buf),
                                                                   cairo_destroy);
        cairo_rectangle(t.get(), 0, 0, a.width, a.height);
        cairo_clip(t.get());
        GdkRectangle covered;
        if (!gdk_rectangle_intersect(&a, &opaque, &covered) || covered.width != a.width ||
            covered.height != a.height) {
            const GdkColor bg = gtk_widget_get_style(w)->bg[GTK_STATE_NORMAL];
            cairo_set_source_rgb(t.get(), bg.red / 65535.0, bg.green / 65535.0, bg.blue / 65535.0);
            cairo_set_fill_rule(t.get(), CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(t.get(), 0, 0, a.width, a.height);
            if (covered.width > 0 && covered.height > 0)
                cairo_rectangle(t.get(), covered.x - a.x, covered.y - a.y, covered.width,
                                covered.height);
            cairo_fill(t.get());
        }
        paint(t.get(), a);
    }
    cairo_surface_flush(buf);
    gdk_cairo_region(cr.get(), ev->region);
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), buf, a.x, a.y);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
}

// --- TImage ---

struct ImagePeer {
    static gboolean exposed(GtkWidget* w, GdkEventExpose* ev, gpointer data) {
        auto* img = static_cast<TImage*>(data);
        // Peers first: their flush may ask for a repaint, which this paint is.
        // Asked for after the flag is cleared, that repaint would be dropped
        // by GTK within its expose, and the flag would block every later one.
        Application().flushPeers();
        img->repaintQueued_ = false;
        // What shows of the area, not its allocation: a picture larger than
        // its scroll box is never exposed whole, and a repaint still pending
        // would then paint everything that shows a second time.
        GdkRegion* unpainted = gdk_drawable_get_visible_region(GDK_DRAWABLE(ev->window));
        gdk_region_subtract(unpainted, ev->region);
        const bool paintedAll = gdk_region_empty(unpainted);
        gdk_region_destroy(unpainted);
        if (paintedAll) {
            // All of it is painted now, with every change so far.
            img->wholePending_ = false;
            if (img->partPending_) img->changedPart();
            img->partPending_ = false;
        }
        // Asked for by the flush above, or while this paint was on its way.
        if (img->wholePending_ || img->partPending_) img->queueRepaint();
        // A paint that failed is not tried again before the image changes. Its
        // error is shown once the expose is over: a dialog run inside an expose
        // would never be painted.
        if (img->paintFailed_) return TRUE;
        reportingLater(img, [&] {
            img->paintFailed_ = true;
            img->paintedPixels_ += paintExposed(w, ev, *img);
            img->paintFailed_ = false;
            ++img->paints_;
        });
        Application().writeStateIfAsked();
        return TRUE;
    }
    // Returns the pixels of the area painted: those of the exposed region.
    static uint64_t paintExposed(GtkWidget* w, const GdkEventExpose* ev, const TImage& img) {
        const TPoint o = img.viewOrigin();
        const GdkRectangle& e = ev->area;
        auto c = [](int64_t v) {
            return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        // The area in image pixels: image pixel p shows at area pixel p + o.
        const int64_t l = int64_t(e.x) - o.X, tp = int64_t(e.y) - o.Y;
        const TRect exposed{c(l), c(tp), c(l + e.width), c(tp + e.height)};
        const TRect op = img.opaquePart(exposed);
        GdkRectangle opaque{0, 0, 0, 0};
        if (op.Right > op.Left && op.Bottom > op.Top)
            opaque = {c(int64_t(op.Left) + o.X), c(int64_t(op.Top) + o.Y), op.Right - op.Left,
                      op.Bottom - op.Top};
        // Only the region's rectangles show: a repaint of the parts a redraw
        // changed paints those alone.
        GdkRectangle* rects = nullptr;
        gint n = 0;
        gdk_region_get_rectangles(ev->region, &rects, &n);
        std::vector<TRect> parts;
        uint64_t pixels = 0;
        for (gint i = 0; i < n; ++i) {
            const GdkRectangle& r = rects[i];
            pixels += uint64_t(r.width) * uint64_t(r.height);
            parts.push_back({c(int64_t(r.x) - o.X), c(int64_t(r.y) - o.Y),
                             c(int64_t(r.x) + r.width - o.X), c(int64_t(r.y) + r.height - o.Y)});
        }
        g_free(rects);
        paintExposedArea(w, ev, opaque, [&](cairo_t* t, const GdkRectangle& a) {
            cairo_translate(t, double(int64_t(o.X) - a.x), double(int64_t(o.Y) - a.y));
            img.paintParts(t, exposed, parts);
        });
        return pixels;
    }
    // While any surface of a window's own is in use, GDK paints the window's
    // other changes each through a buffer of its own, and not all of them
    // through one buffer spanning them: with the view apart from the readouts
    // it updates, that one made the X server clear and copy most of the window
    // at every repaint. The view paints its window directly all the same.
    static void holdSurface(GtkWidget* w, gpointer) {
        cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(w));
        cairo_surface_t* s = cairo_surface_reference(cairo_get_target(cr));
        cairo_destroy(cr);
        g_object_set_data_full(G_OBJECT(w), "vx-window-surface", s, [](gpointer p) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(p));
        });
        g_signal_connect(w, "unrealize", G_CALLBACK(letSurfaceGo), nullptr);
    }
    static void letSurfaceGo(GtkWidget* w, gpointer) {
        g_signal_handlers_disconnect_by_func(w, reinterpret_cast<gpointer>(letSurfaceGo), nullptr);
        g_object_set_data(G_OBJECT(w), "vx-window-surface", nullptr);
    }
    // The queued repaint: the part that changed, or all, painted at once.
    static gboolean repaintNow(gpointer data) {
        auto* img = static_cast<TImage*>(data);
        img->repaintSource_ = 0;
        GdkWindow* win = img->area_ ? gtk_widget_get_window(img->area_) : nullptr;
        // Painted meanwhile by an expose of the whole area.
        if (!win || (!img->wholePending_ && !img->partPending_)) return G_SOURCE_REMOVE;
        std::optional<std::vector<TRect>> parts;
        if (img->partPending_) parts = img->changedPart();
        const bool whole = img->wholePending_ || (img->partPending_ && !parts);
        img->wholePending_ = img->partPending_ = false;
        if (whole) {
            gdk_window_invalidate_rect(win, nullptr, FALSE);
        } else {
            // Image pixel p shows at area pixel p + o; only the area shows.
            GtkAllocation al;
            gtk_widget_get_allocation(img->area_, &al);
            const TPoint o = img->viewOrigin();
            GdkRegion* region = gdk_region_new();
            for (const TRect& part : *parts) {
                const int64_t l = std::max<int64_t>(int64_t(part.Left) + o.X, 0);
                const int64_t t = std::max<int64_t>(int64_t(part.Top) + o.Y, 0);
                const int64_t r = std::min<int64_t>(int64_t(part.Right) + o.X, al.width);
                const int64_t b = std::min<int64_t>(int64_t(part.Bottom) + o.Y, al.height);
                if (l >= r || t >= b) continue;
                const GdkRectangle rect{int(l), int(t), int(r - l), int(b - t)};
                gdk_region_union_with_rect(region, &rect);
            }
            const bool shown = !gdk_region_empty(region);
            if (shown) gdk_window_invalidate_region(win, region, FALSE);
            gdk_region_destroy(region);
            if (!shown) {
                // Nothing shown changed: this repaint is done.
                img->repaintQueued_ = false;
                ++img->paints_;
                Application().writeStateIfAsked();
                return G_SOURCE_REMOVE;
            }
        }
        gdk_window_process_updates(win, FALSE);
        return G_SOURCE_REMOVE;
    }
    // Area position to image position.
    static TPoint at(const TImage& img, double x, double y) {
        const TPoint o = img.viewOrigin();
        return {static_cast<int>(std::floor(x)) - o.X, static_cast<int>(std::floor(y)) - o.Y};
    }
    static gboolean pressed(GtkWidget* w, GdkEventButton* ev, gpointer data) {
        auto* img = static_cast<TImage*>(data);
        const TPoint p = at(*img, ev->x, ev->y);
        if (ev->type == GDK_BUTTON_PRESS) {
            gtk_widget_grab_focus(w);
            img->userMouseDown(buttonOf(ev->button), shiftOf(ev->state), p.X, p.Y);
        } else if (ev->type == GDK_2BUTTON_PRESS && img->takesPointerAt(p.X, p.Y)) {
            img->userDblClick();
        }
        return TRUE;
    }
    static gboolean released(GtkWidget* w, GdkEventButton* ev, gpointer data) {
        auto* img = static_cast<TImage*>(data);
        const TPoint p = at(*img, ev->x, ev->y);
        img->userMouseUp(buttonOf(ev->button), shiftOf(ev->state), p.X, p.Y);
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        if (ev->button == 1 && ev->x >= 0 && ev->y >= 0 && ev->x < a.width && ev->y < a.height &&
            img->takesPointerAt(p.X, p.Y))
            img->userClick();
        return TRUE;
    }
    static gboolean moved(GtkWidget*, GdkEventMotion* ev, gpointer data) {
        auto* img = static_cast<TImage*>(data);
        const TPoint p = at(*img, ev->x, ev->y);
        img->userMouseMove(shiftOf(ev->state), p.X, p.Y);
        return TRUE;
    }
    static gboolean scrolled(GtkWidget*, GdkEventScroll* ev, gpointer data) {
        auto* img = static_cast<TImage*>(data);
        int delta = 0;
        if (ev->direction == GDK_SCROLL_UP) delta = 120;
        if (ev->direction == GDK_SCROLL_DOWN) delta = -120;
        if (!delta) return FALSE;
        const TPoint p = at(*img, ev->x, ev->y);
        if (img->userWheel(delta, p.X, p.Y, shiftOf(ev->state))) return TRUE;
        return img->scrollByWheel(delta, (ev->state & GDK_SHIFT_MASK) != 0);
    }
};

GtkWidget* TImage::createWidget() {
    area_ = gtk_drawing_area_new();
    // Each expose paints every pixel of its area from one image made here:
    // GTK's own buffer in the X server, cleared and copied again, adds nothing.
    gtk_widget_set_double_buffered(area_, FALSE);
    gtk_widget_set_can_focus(area_, TRUE);
    gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK);
    connect(area_, "expose-event", ImagePeer::exposed, this);
    connect(area_, "button-press-event", ImagePeer::pressed, this);
    connect(area_, "button-release-event", ImagePeer::released, this);
    connect(area_, "motion-notify-event", ImagePeer::moved, this);
    connect(area_, "scroll-event", ImagePeer::scrolled, this);
    if (paintsOften())
        // Not with the control as data: the surface is let go when the widget
        // is, also after the peer was detached.
        g_signal_connect(area_, "realize", G_CALLBACK(ImagePeer::holdSurface), nullptr);
    return area_;
}

void TImage::syncPeer() {
    invalidate();
}

TImage::~TImage() {
    if (repaintSource_) g_source_remove(repaintSource_);
}

void TImage::peerDetached() {
    area_ = nullptr;
    if (repaintSource_) g_source_remove(repaintSource_);
    repaintSource_ = 0;
}

void TImage::invalidate() {
    wholePending_ = true;
    queueRepaint();
}

void TImage::invalidateChanged() {
    // A recorded redraw asks at each of its thousands of operations.
    if (partPending_ && repaintQueued_ && !paintFailed_) return;
    partPending_ = true;
    queueRepaint();
}

void TImage::queueRepaint() {
    paintFailed_ = false;
    if (!area_) return;
    if (!gtk_widget_get_window(area_)) {
        if (!repaintQueued_) gtk_widget_queue_draw(area_);
        repaintQueued_ = true;
        return;
    }
    repaintQueued_ = true;
    // GDK may hold back the updates of a window inside a scrolled viewport
    // (seen after a second load), so the repaint is run at redraw time here;
    // what it covers is known only then, once the handlers are done drawing.
    if (!repaintSource_)
        repaintSource_ = g_idle_add_full(GDK_PRIORITY_REDRAW, ImagePeer::repaintNow, this, nullptr);
}

// --- TScrollBox ---

struct ScrollBoxPeer {
    static GtkAdjustment* adj(const TScrollBox& b, bool horz) {
        return horz ? gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(b.widget()))
                    : gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(b.widget()));
    }
    static void valueChanged(GtkAdjustment*, gpointer data) {
        auto* b = static_cast<TScrollBox*>(data);
        b->userScroll(int(std::lround(gtk_adjustment_get_value(adj(*b, true)))),
                      int(std::lround(gtk_adjustment_get_value(adj(*b, false)))));
        // No handler runs for a scroll, so no dispatch writes the new positions.
        Application().writeStateIfAsked();
    }
};

GtkWidget* TScrollBox::createWidget() {
    GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_NONE);
    viewport_ = gtk_viewport_new(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(sw)),
                                 gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(sw)));
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport_), GTK_SHADOW_NONE);
    gtk_container_add(GTK_CONTAINER(sw), viewport_);
    gtk_widget_show(viewport_);
    connect(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(sw)), "value-changed",
            ScrollBoxPeer::valueChanged, this);
    connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(sw)), "value-changed",
            ScrollBoxPeer::valueChanged, this);
    return sw;
}

void TScrollBox::syncPeer() {
    // The real thickness of a bar, for ClientWidth and ClientHeight.
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget_));
    GtkRequisition r{0, 0};
    if (bar) gtk_widget_size_request(bar, &r);
    gint spacing = 0;
    gtk_widget_style_get(widget_, "scrollbar-spacing", &spacing, nullptr);
    if (r.width > 0) barSize_ = r.width + spacing;
    reclamp();
    peerPositions();
}

void TScrollBox::placeChild(TControl* c) {
    if (!gtk_bin_get_child(GTK_BIN(viewport_)))
        gtk_container_add(GTK_CONTAINER(viewport_), c->widget());
}

void TScrollBox::moveChildPeer(TControl* c) {
    gtk_widget_set_size_request(c->widget(), c->Width(), c->Height());
    peerPositions();
}

// The adjustments learn the new range at once, so a position set right after
// a resize of the child is not cut to the old range.
void TScrollBox::peerPositions() {
    const TControl* c = child();
    if (!widget_ || !c) return;
    const int pageW = ClientWidth(), pageH = ClientHeight();
    GtkAdjustment* h = ScrollBoxPeer::adj(*this, true);
    GtkAdjustment* v = ScrollBoxPeer::adj(*this, false);
    Blocker bh(h, this), bv(v, this);
    // The viewport would repaint what scrolls in at once, inside the handler
    // that scrolls; it is repainted with the handler's other changes instead.
    GdkWindow* bin = gtk_viewport_get_bin_window(GTK_VIEWPORT(viewport_));
    if (bin) gdk_window_freeze_updates(bin);
    gtk_adjustment_configure(h, horz_.Position(), 0, std::max(c->Width(), pageW), horz_.Increment(),
                             pageW * 0.9, pageW);
    gtk_adjustment_configure(v, vert_.Position(), 0, std::max(c->Height(), pageH),
                             vert_.Increment(), pageH * 0.9, pageH);
    if (bin) gdk_window_thaw_updates(bin);
}

void TScrollBox::peerDetached() {
    disconnect(ScrollBoxPeer::adj(*this, true), this);
    disconnect(ScrollBoxPeer::adj(*this, false), this);
    viewport_ = nullptr;
}

} // namespace vx::ui
