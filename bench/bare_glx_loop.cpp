// The limit on this stack: a bare GLX loop of our own that clears and swaps a
// 640x480 double-buffered window as fast as it can, with no SDL in between.
// It writes the same report as the frame hook, so the benchmark measures it
// like the real programs. Usage: bare_glx_loop FRAMES REPORT_FILE
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "display.h"

namespace {

long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FRAMES REPORT_FILE\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    int attributes[] = {GLX_RGBA,
                        GLX_DOUBLEBUFFER,
                        GLX_DEPTH_SIZE,
                        16,
                        GLX_RED_SIZE,
                        8,
                        GLX_GREEN_SIZE,
                        8,
                        GLX_BLUE_SIZE,
                        8,
                        None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) {
        return 1;
    }
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes window_attributes{};
    window_attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window =
        XCreateWindow(display, root, 0, 0, VIDEO_WIDTH, VIDEO_HEIGHT, 0, visual->depth, InputOutput,
                      visual->visual, CWColormap, &window_attributes);
    XMapWindow(display, window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    glXMakeCurrent(display, window, context);

    long long first = 0;
    long long last = 0;
    for (long frame = 0; frame < frames; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glXSwapBuffers(display, window);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        last = now_ns();
        if (frame == 0) {
            first = last;
        }
    }
    FILE* report = std::fopen(argv[2], "w");
    if (report != nullptr) {
        std::fprintf(report, "frames %ld\nfirst_frame_ns %lld\nlast_frame_ns %lld\n", frames, first,
                     last);
        std::fclose(report);
    }
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XCloseDisplay(display);
    return 0;
}
