// The viewer's floor as a user sees it: a plain X program with one window of
// the view's shown size that, on every pointer motion over it, draws the
// scene (plain_scene.h) straight into an image it shares with the X server
// and puts it to the window once (plain XPutImage where the server has no
// shared memory). Each motion moves the scene's group to and fro, as the
// group move does. Arguments: the display, then the scene (as
// bench_viewer_program passes it). Once its window shows the scene it prints
// "ready"; it runs until killed.
#include "plain_scene.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 17) {
        std::fprintf(stderr, "usage: %s DISPLAY scene(14 words) objects\n", argv[0]);
        return 2;
    }
    const vxplain::Scene sc = vxplain::sceneFromArgs(std::vector<std::string>(argv + 2, argv + 16));
    vxplain::Floor floor(sc, vxplain::benchObjects(std::atoi(argv[16])));

    Display* d = XOpenDisplay(argv[1]);
    if (!d) return 1;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, unsigned(sc.width),
                                         unsigned(sc.height), 0, 0, 0);
    XSelectInput(d, w, ExposureMask | PointerMotionMask);
    const GC gc = XCreateGC(d, w, 0, nullptr);

    XShmSegmentInfo shm{};
    XImage* img = nullptr;
    if (XShmQueryExtension(d)) {
        img = XShmCreateImage(d, visual, unsigned(depth), ZPixmap, nullptr, &shm,
                              unsigned(sc.width), unsigned(sc.height));
        if (img) {
            shm.shmid = shmget(IPC_PRIVATE, size_t(img->bytes_per_line) * size_t(img->height),
                               IPC_CREAT | 0600);
            shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
            shm.readOnly = False;
            XShmAttach(d, &shm);
            XSync(d, False);
            shmctl(shm.shmid, IPC_RMID, nullptr); // gone with the process
        }
    }
    const bool useShm = img != nullptr;
    if (!img) {
        img = XCreateImage(d, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(sc.width),
                           unsigned(sc.height), 32, 0);
        img->data =
            static_cast<char*>(std::malloc(size_t(img->bytes_per_line) * size_t(img->height)));
    }
    auto* pixels = reinterpret_cast<uint32_t*>(img->data);
    const size_t stride = size_t(img->bytes_per_line) / 4;
    auto frame = [&](double gx) {
        floor.draw(gx, 0, pixels, stride);
        if (useShm)
            XShmPutImage(d, w, gc, img, 0, 0, 0, 0, unsigned(sc.width), unsigned(sc.height), False);
        else
            XPutImage(d, w, gc, img, 0, 0, 0, 0, unsigned(sc.width), unsigned(sc.height));
        // Done before the next frame writes the shared image again.
        XSync(d, False);
    };

    XMapWindow(d, w);
    bool shown = false;
    int motions = 0;
    for (XEvent ev;;) {
        XNextEvent(d, &ev);
        if (ev.type == Expose && ev.xexpose.count == 0) {
            frame(0);
            if (!shown) {
                shown = true;
                std::printf("ready\n");
                std::fflush(stdout);
            }
        } else if (ev.type == MotionNotify) {
            // The group 40 pixels right and back, in feet before the turn.
            frame(++motions % 2 ? 40 * sc.magPosition / 20.0 : 0);
        }
    }
}
