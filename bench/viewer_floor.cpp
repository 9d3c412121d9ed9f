// The viewer's floor as a user sees it: a plain X program with one window of
// the view's shown size that, on every pointer motion over it, draws the
// scene of 1024 objects with plain loops (lo_floor.h) and puts the raster to
// the window through shared memory (plain XPutImage where the server has no
// shared memory), as any program showing that scene must at least do.
// Arguments: the display, then the scene (as bench_viewer_program passes
// it). It prints "ready" once its window is shown and runs until killed.
#include "lo_floor.h"
#include "lo_objects.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 12) {
        std::fprintf(stderr, "usage: %s DISPLAY mag imgW imgH left top w h objcor view add\n",
                     argv[0]);
        return 2;
    }
    const vxbench::LoFloorScene sc =
        vxbench::sceneFromArgs(std::vector<std::string>(argv + 2, argv + argc));
    const auto objects = std::make_unique<vx::TLOtab>();
    vxbench::fillBenchObjects(*objects, vx::loDrawMax);
    vxbench::LoFloor floor(sc);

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

    XMapWindow(d, w);
    bool shown = false;
    for (XEvent ev;;) {
        XNextEvent(d, &ev);
        if (ev.type == Expose && !shown) {
            shown = true;
            std::printf("ready\n");
            std::fflush(stdout);
        } else if (ev.type == MotionNotify) {
            floor.draw(*objects);
            // Rows of the raster as the image holds them (one copy: the
            // program's raster also reaches the server through a buffer).
            for (int y = 0; y < sc.height; ++y)
                std::memcpy(img->data + size_t(y) * size_t(img->bytes_per_line),
                            floor.pixels() + size_t(y) * size_t(sc.width), size_t(sc.width) * 4);
            if (useShm)
                XShmPutImage(d, w, gc, img, 0, 0, 0, 0, unsigned(sc.width), unsigned(sc.height),
                             False);
            else
                XPutImage(d, w, gc, img, 0, 0, 0, 0, unsigned(sc.width), unsigned(sc.height));
            // Done before the next motion writes the shared raster again.
            XSync(d, False);
        }
    }
}
