// Xlib access to the programs' windows; key presses go through xdotool.
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "process.h"

namespace {

// Up to `most` values of the window's CARDINAL property `name` (format 32
// comes as longs); empty if it has none.
std::vector<unsigned long> cardinal_values(Window window, const char* name, long most) {
    Display* display = x_display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, atom, 0, most, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

bool cardinal_property(Window window, const char* name, unsigned long* value) {
    const std::vector<unsigned long> values = cardinal_values(window, name, 1);
    if (values.size() != 1) {
        return false;
    }
    *value = values[0];
    return true;
}

bool text_property(Window window, const char* name, std::string* value) {
    XTextProperty property;
    const Atom atom = XInternAtom(x_display(), name, False);
    if (XGetTextProperty(x_display(), window, &property, atom) == 0) {
        return false;
    }
    value->assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return true;
}

int mask_shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Windows come and go while the tests look at them: a request about a window
// that has just been destroyed fails, and its caller sees the failure in the
// request's result, instead of Xlib ending the process.
int ignore_x_error(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

}  // namespace

Display* x_display() {
    static Display* display = [] {
        XSetErrorHandler(ignore_x_error);
        return XOpenDisplay(nullptr);
    }();
    if (display == nullptr) {
        ADD_FAILURE() << "cannot open the X display '"
                      << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "")
                      << "': the tests of real windows need one (tools/test starts Xvfb)";
        std::abort();
    }
    return display;
}

std::vector<Window> child_windows(Window window) {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(x_display(), window, &root_return, &parent, &children, &count) != 0) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

namespace {

// The first mapped top-level window that `wanted` accepts, waiting up to
// `seconds` for one; 0 if none appears.
// True while the process `pid` has not ended (an ended child that nobody has
// waited for yet is a zombie, state Z).
bool still_running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const std::size_t after_name = line.rfind(')');
    return after_name == std::string::npos || line.compare(after_name, 3, ") Z") != 0;
}

// The first shown window below `parent`, outermost first, that `wanted`
// accepts; 0 if none. A window manager (weston's, under XWayland) puts a
// program's window into a frame of its own, a level further down.
Window find_shown(Window parent, const std::function<bool(Window)>& wanted) {
    for (const Window window : child_windows(parent)) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x_display(), window, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (wanted(window)) {
            return window;
        }
        if (const Window inner = find_shown(window, wanted)) {
            return inner;
        }
    }
    return 0;
}

// Waits for a wanted window; gives up early once the process `owner` (if not
// 0) has ended.
Window wait_for_top_level(const std::function<bool(Window)>& wanted, double seconds,
                          pid_t owner = 0) {
    Display* display = x_display();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline && (owner == 0 || still_running(owner))) {
        if (const Window window = find_shown(DefaultRootWindow(display), wanted)) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

}  // namespace

Window wait_for_window(pid_t pid, double seconds) {
    return wait_for_top_level(
        [pid](Window window) {
            unsigned long owner = 0;
            return cardinal_property(window, "_NET_WM_PID", &owner) &&
                   owner == static_cast<unsigned long>(pid);
        },
        seconds, pid);
}

Window wait_for_titled_window(const std::string& title, double seconds) {
    return wait_for_top_level(
        [&title](Window window) { return window_names(window).title == title; }, seconds);
}

WindowNames window_names(Window window) {
    WindowNames names{"", false, ""};
    if (!text_property(window, "_NET_WM_NAME", &names.title)) {
        text_property(window, "WM_NAME", &names.title);
    }
    names.has_icon_title = text_property(window, "WM_ICON_NAME", &names.icon_title);
    return names;
}

WindowNames wait_for_title(Window window, const std::string& title, double seconds,
                           bool icon_title_too) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    WindowNames names = window_names(window);
    XWindowAttributes attributes;
    // (A window that is gone, its program ended, gets no title: the wait
    // ends with it.)
    while ((names.title != title || (icon_title_too && !names.has_icon_title)) &&
           std::chrono::steady_clock::now() < deadline &&
           XGetWindowAttributes(x_display(), window, &attributes) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        names = window_names(window);
    }
    return names;
}

void window_size(Window window, int* width, int* height) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x_display(), window, &attributes) == 0) {
        attributes.width = 0;
        attributes.height = 0;
    }
    *width = attributes.width;
    *height = attributes.height;
}

Image grab_window(Window window) {
    int width = 0;
    int height = 0;
    window_size(window, &width, &height);
    XImage* shot = XGetImage(x_display(), window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    Image image{width, height, {}};
    if (shot == nullptr) {
        return image;
    }
    const int red_shift = mask_shift(shot->red_mask);
    const int green_shift = mask_shift(shot->green_mask);
    const int blue_shift = mask_shift(shot->blue_mask);
    image.pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = height - 1; y >= 0; --y) {  // X counts rows from the top
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            image.pixels.push_back({static_cast<int>((p & shot->red_mask) >> red_shift),
                                    static_cast<int>((p & shot->green_mask) >> green_shift),
                                    static_cast<int>((p & shot->blue_mask) >> blue_shift)});
        }
    }
    XDestroyImage(shot);
    return image;
}

void send_close_request(Window window) {
    Display* display = x_display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool press_key(Window window, const std::string& key) {
    const std::string id = std::to_string(window);
    return run_command("timeout 10 xdotool windowfocus --sync " + id +
                       " && timeout 10 xdotool key " + key);
}

Image window_icon(Window window, int size) {
    const std::vector<unsigned long> values = cardinal_values(window, "_NET_WM_ICON", 1 << 20);
    const unsigned long count = values.size();
    Image icon;
    // Width, height, then width * height ARGB pixels, row by row from the
    // top, for each size in turn.
    for (unsigned long at = 0; at + 2 <= count;) {
        const unsigned long width = values[at];
        const unsigned long height = values[at + 1];
        const unsigned long pixels = width * height;
        if (at + 2 + pixels > count) {
            break;
        }
        if (width == static_cast<unsigned long>(size) && height == width) {
            icon = {size, size, std::vector<Rgb>(pixels)};
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const unsigned long argb = values[at + 2 + (size - 1 - y) * size + x];
                    icon.pixels[static_cast<size_t>(y) * size + x] = {
                        static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                        static_cast<int>(argb & 0xFF)};
                }
            }
            break;
        }
        at += 2 + pixels;
    }
    return icon;
}
