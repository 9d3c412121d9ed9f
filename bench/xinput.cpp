/*
 * Sends key, pointer, button and focus events to an X server through XTest over a connection that
 * the constructor opens and the destructor closes. Each sender flushes at once rather than
 * syncing, so it returns without waiting for a round trip.
 */
#include "xinput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace vxbench {

namespace {

// The header keeps the connection as void* so that it needs no Xlib; this casts it back.
Display* display(void* d) {
    return static_cast<Display*>(d);
}

// An unknown name or a keysym with no key on the server's keyboard map gives keycode 0, which is
// reported as a runtime_error.
KeyCode code(Display* d, const std::string& keysym) {
    const KeyCode c = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
    if (!c) throw std::runtime_error("no key " + keysym);
    return c;
}

} // namespace

XInput::XInput(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {
    if (!dpy_) throw std::runtime_error("cannot connect to " + name);
}

XInput::~XInput() {
    XCloseDisplay(display(dpy_));
}

void XInput::keyDown(const std::string& keysym) {
    XTestFakeKeyEvent(display(dpy_), code(display(dpy_), keysym), True, CurrentTime);
    XFlush(display(dpy_));
}

void XInput::keyUp(const std::string& keysym) {
    XTestFakeKeyEvent(display(dpy_), code(display(dpy_), keysym), False, CurrentTime);
    XFlush(display(dpy_));
}

void XInput::motion(int x, int y) {
    // A screen of -1 moves the pointer on the screen it is on now.
    XTestFakeMotionEvent(display(dpy_), -1, x, y, CurrentTime);
    XFlush(display(dpy_));
}

void XInput::button(int number) {
    // The press and the release are both queued before a single flush sends them together.
    XTestFakeButtonEvent(display(dpy_), static_cast<unsigned>(number), True, CurrentTime);
    XTestFakeButtonEvent(display(dpy_), static_cast<unsigned>(number), False, CurrentTime);
    XFlush(display(dpy_));
}

void XInput::focus(unsigned long window) {
    // If the window goes away, the focus falls back to its parent.
    XSetInputFocus(display(dpy_), window, RevertToParent, CurrentTime);
    XFlush(display(dpy_));
}

} // namespace vxbench
