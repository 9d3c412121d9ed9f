// Peers of the base control and of forms: creation, placing, the common state.
#include "application.h"
#include "control.h"
#include "form.h"
#include "gtk_peer.h"

#include <utility>

namespace vx::ui {

using namespace gtk;

namespace {

// Searches depth-first for the first GtkLabel inside a widget, the widget itself included: a label
// returns at once, any other widget that is not a container gives nullptr, and the loop stops at
// the first child subtree that yields a label. The child list GTK returns is freed after the loop.
GtkWidget* findLabel(GtkWidget* w) {
    if (GTK_IS_LABEL(w)) return w;
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    GtkWidget* found = nullptr;
    for (GList* i = children; i && !found; i = i->next) found = findLabel(GTK_WIDGET(i->data));
    g_list_free(children);
    return found;
}

} // namespace

// Gives the caption text's horizontal span in the control's own widget coordinates. The label's
// origin is translated into widget_, its x padding is added, and the text's pixel width from its
// Pango layout gives the right edge. For example, a label at x 10 with xpad 2 and text 40 pixels
// wide gives left 12 and right 52. It returns false, leaving left and right untouched, when there
// is no widget, no label, the label is unmapped, or the translation fails.
bool TControl::captionSpan(int& left, int& right) const {
    GtkWidget* label = widget_ ? findLabel(widget_) : nullptr;
    if (!label || !gtk_widget_get_mapped(label)) return false; // hidden: not laid out
    int x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(label, widget_, 0, 0, &x, &y)) return false;
    int xpad = 0, ypad = 0, w = 0, h = 0;
    gtk_misc_get_padding(GTK_MISC(label), &xpad, &ypad);
    pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(label)), &w, &h);
    left = x + xpad;
    right = left + w;
    return true;
}

// The client origin on screen is the widget's offset inside its toplevel plus that toplevel
// window's screen origin. For example, a window at 100,50 and a control at 8,30 within it give
// 108,80. Before the widget is realized there is no GdkWindow to ask, so screenOrigin() is used
// instead.
TPoint TControl::ClientOrigin() const {
    if (widget_ && gtk_widget_get_realized(widget_)) {
        GtkWidget* top = gtk_widget_get_toplevel(widget_);
        int x = 0, y = 0, ox = 0, oy = 0;
        if (gtk_widget_translate_coordinates(widget_, top, 0, 0, &x, &y)) {
            gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
            return {ox + x, oy + y};
        }
    }
    return screenOrigin();
}

void TControl::createPeers() {
    // Headless, no widget is made, for this control or any child.
    if (Application().headless()) return;
    // A widget is made only once; later calls skip to the children, so only children still without
    // a widget get one.
    if (!widget_) {
        widget_ = createWidget();
        if (widget_) {
            // Names the widget for the test-only dump of what GTK holds.
            if (!Name().empty()) gtk_widget_set_name(widget_, Name().c_str());
            // The widget is put into its parent first: peerBounds on a child of a form calls
            // gtk_layout_move, which needs the widget already inside the layout.
            if (parent_) parent_->placeChild(this);
            peerBounds();
            peerEnabled();
            peerHint();
            peerCursor();
            syncPeer();
            // Shown last, once its place, size and state have been set.
            peerVisible();
        }
    }
    for (TControl* c : children_) c->createPeers();
}

// Children are detached first. The widget itself is not destroyed here; this control's handlers
// are disconnected and the pointer is dropped.
void TControl::detachPeers() {
    for (TControl* c : children_) c->detachPeers();
    if (!widget_) return;
    peerDetached();
    disconnect(widget_, this);
    widget_ = nullptr;
}

void TControl::placeChild(TControl*) {}
void TControl::moveChildPeer(TControl*) {}

// A child's place is set by its parent's peer; only a control without a parent moves itself.
void TControl::peerBounds() {
    if (parent_)
        parent_->moveChildPeer(this);
    else
        moveSelfPeer();
}

void TControl::peerVisible() {
    if (visible_)
        gtk_widget_show(widget_);
    else
        gtk_widget_hide(widget_);
}

void TControl::peerEnabled() {
    gtk_widget_set_sensitive(widget_, enabled_);
}

void TControl::peerHint() {
    // An empty hint passes nullptr, which removes the tooltip.
    gtk_widget_set_tooltip_text(widget_, hint_.empty() ? nullptr : toUtf8(hint_).c_str());
}

namespace {

// Cursors apply only to a widget with a GdkWindow of its own; windowless or unrealized widgets are
// left unchanged. crDefault sets a null cursor, which GDK takes as the parent window's cursor. The
// new cursor is unreferenced after it is set because the window keeps its own reference.
void applyCursor(GtkWidget* w, TCursor c) {
    GdkWindow* win = gtk_widget_get_window(w);
    if (!win || !gtk_widget_get_has_window(w)) return;
    GdkCursor* cur = nullptr;
    switch (c) {
    case crCross:
        cur = gdk_cursor_new(GDK_CROSSHAIR);
        break;
    case crHandPoint:
        cur = gdk_cursor_new(GDK_HAND2);
        break;
    case crHourGlass:
        cur = gdk_cursor_new(GDK_WATCH);
        break;
    case crDefault:
        break;
    }
    gdk_window_set_cursor(win, cur);
    if (cur) gdk_cursor_unref(cur);
}

} // namespace

void TControl::peerCursor() {
    if (gtk_widget_get_realized(widget_)) {
        applyCursor(widget_, cursor_);
        return;
    }
    // Not yet realized: the cursor is applied on "realize", reading Cursor() then, so a change
    // made before realization still takes effect.
    connect(
        widget_, "realize",
        +[](GtkWidget* w, gpointer data) {
            applyCursor(w, static_cast<TControl*>(data)->Cursor());
        },
        this);
}

// --- TForm ---

struct FormPeer {
    static gboolean deleted(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<TForm*>(data)->userClose();
        // Returning TRUE keeps GTK from destroying the window itself.
        return TRUE; // the form hides itself or ends the loop
    }
    static void allocated(GtkWidget*, GtkAllocation* a, gpointer data) {
        auto* f = static_cast<TForm*>(data);
        if (a->width == f->Width() && a->height == f->Height()) return;
        // The flag is set around userResize so that moveSelfPeer, if reached from it, does not
        // push the size back to the window.
        f->resizingFromPeer_ = true;
        reportingLater(f, [f, a] { f->userResize(a->width, a->height); });
        f->resizingFromPeer_ = false;
    }
    // An open pop-up menu takes the keyboard, so GTK reports the window
    // inactive until it closes; the form was the active one all along.
    static void activeChanged(GObject* w, GParamSpec*, gpointer data) {
        GtkWidget* grab = gtk_grab_get_current();
        static_cast<TForm*>(data)->peerActiveChanged(gtk_window_is_active(GTK_WINDOW(w)),
                                                     grab && GTK_IS_MENU(grab));
    }
};

GtkWidget* TForm::createWidget() {
    // A toplevel window holding a GtkLayout, where each child is put at an absolute position.
    GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    layout_ = gtk_layout_new(nullptr, nullptr);
    // A new caption's size is settled within the layout, which places each
    // control itself, not by the window around it.
    gtk_container_set_resize_mode(GTK_CONTAINER(layout_), GTK_RESIZE_QUEUE);
    gtk_container_add(GTK_CONTAINER(win), layout_);
    gtk_widget_show(layout_);
    connect(win, "delete-event", FormPeer::deleted, this);
    connect(win, "notify::is-active", FormPeer::activeChanged, this);
    // The size is taken from the layout, so the reported size is the area inside the window.
    connect(layout_, "size-allocate", FormPeer::allocated, this);
    return win;
}

void TForm::syncPeer() {
    peerCaption();
}

void TForm::peerCaption() {
    gtk_window_set_title(GTK_WINDOW(widget_), toUtf8(caption_).c_str());
}

void TForm::peerDetached() {
    // Only the layout's handlers are removed here; detachPeers disconnects the window's own
    // handlers right after this.
    disconnect(layout_, this);
    layout_ = nullptr;
}

void TForm::moveSelfPeer() {
    // A size reported by the window itself is not sent back to it.
    if (resizingFromPeer_) return;
    // GTK windows need a width and height of at least 1. The default size is used when the window
    // is first shown, and the resize applies to a window already shown.
    gtk_window_set_default_size(GTK_WINDOW(widget_), std::max(1, Width()), std::max(1, Height()));
    gtk_window_resize(GTK_WINDOW(widget_), std::max(1, Width()), std::max(1, Height()));
    gtk_window_move(GTK_WINDOW(widget_), Left(), Top());
}

void TForm::placeChild(TControl* child) {
    // Each newly placed control joins the focus chain, so the chain is rebuilt.
    gtk_layout_put(GTK_LAYOUT(layout_), child->widget(), child->Left(), child->Top());
    peerTabOrder();
}

// GTK's own order goes row by row across the whole window.
void TForm::peerTabOrder() {
    // Builds the list by prepending and then reversing it; controls still without a widget are
    // skipped.
    GList* chain = nullptr;
    for (TControl* c : tabOrder_)
        if (c->widget()) chain = g_list_prepend(chain, c->widget());
    chain = g_list_reverse(chain);
    gtk_container_set_focus_chain(GTK_CONTAINER(layout_), chain);
    g_list_free(chain);
}

void TForm::moveChildPeer(TControl* child) {
    gtk_layout_move(GTK_LAYOUT(layout_), child->widget(), child->Left(), child->Top());
    // Controls that size themselves keep their natural size; all others get their exact size.
    if (!child->peerAutoSize())
        gtk_widget_set_size_request(child->widget(), child->Width(), child->Height());
}

void TForm::BringToFront() {
    // Raises the window and gives it the focus.
    if (widget_) gtk_window_present(GTK_WINDOW(widget_));
}

void TForm::destroyWindow() {
    if (!widget_) return;
    // Kept because detachPeers sets widget_ to null; detaching first keeps the destroy's signals
    // from reaching the control.
    GtkWidget* w = widget_;
    detachPeers();
    gtk_widget_destroy(w);
}

} // namespace vx::ui
