// The real X windows of the programs: finding them, reading their titles and
// pictures, and sending them a close request or a key press.
#pragma once

// gtest (through pixels.h) comes before Xlib, whose None macro it would meet.
#include "pixels.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

// The display named by DISPLAY, opened once; the test fails without it.
Display* x_display();

// The shown window of process `pid` (top-level, or in a window manager's
// frame), waiting up to `seconds` for it; 0 if none appears.
Window wait_for_window(pid_t pid, double seconds);

// The shown window titled `title`, waiting up to `seconds` for it;
// 0 if none appears. For programs, such as those under wine, whose windows
// name another process than the one started.
Window wait_for_titled_window(const std::string& title, double seconds);

// The window's child windows.
std::vector<Window> child_windows(Window window);

struct WindowNames {
    std::string title;
    bool has_icon_title;
    std::string icon_title;
};
WindowNames window_names(Window window);

// The window's names once its title reads `title` (and, with
// `icon_title_too`, once its icon title is set as well: SDL sets the two one
// after the other), or as they stand after `seconds`, or once the window is
// gone.
WindowNames wait_for_title(Window window, const std::string& title, double seconds,
                           bool icon_title_too = false);

// The window's size in pixels.
void window_size(Window window, int* width, int* height);

// What the X server shows in the window now.
Image grab_window(Window window);

// The window's icon of `size` x `size` pixels among those its _NET_WM_ICON
// holds, as the desktop shows it; empty if it has none of that size.
Image window_icon(Window window, int size);

// Asks the window to close, as a window manager's close button does.
void send_close_request(Window window);

// Focuses the window and presses and releases `key` (an X key name).
bool press_key(Window window, const std::string& key);
