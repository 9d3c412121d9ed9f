// Real X events sent through XTest with no pause of their own, for the timed
// steps: the sender returns as soon as the server has the events.
#pragma once

#include <string>

namespace vxbench {

class XInput {
public:
    explicit XInput(const std::string& display);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // A key held down or let go by its X key symbol name ("Shift_L").
    void keyDown(const std::string& keysym);
    void keyUp(const std::string& keysym);
    // The pointer moved to a place on the screen.
    void motion(int x, int y);
    // A button pressed and let go where the pointer is.
    void button(int number);
    // The keyboard's focus given to a top-level window, as a window manager
    // gives it on a click (the server has none of its own).
    void focus(unsigned long window);

private:
    void* dpy_;
};

} // namespace vxbench
