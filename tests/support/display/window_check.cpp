// window_check: the checks of a program's window and picture that the shell
// tests make (window_checks.sh), with the routines, the tolerance and the
// messages of the C++ tests of real windows (x_window.h, pixels.h). On the
// X display in DISPLAY:
//
//   window_check window SECONDS --pid PID       the id of the process's window,
//   window_check window SECONDS --title TITLE   or of the window titled TITLE
//   window_check title WINDOW CAPTION           its title becomes CAPTION
//   window_check key WINDOW KEY                 presses KEY in it
//   window_check picture FRAME RECORDED DIFFERENCE
//                                               FRAME is the RECORDED picture
//                                               but for a few pixels
//
// Each exits with 0 when the check holds, and otherwise says why and exits
// with 1 (2 for a wrong command line).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "pixels.h"
#include "x_window.h"

namespace {

int usage() {
    std::cerr << "usage: window_check window SECONDS (--pid PID | --title TITLE)\n"
                 "       window_check title WINDOW CAPTION\n"
                 "       window_check key WINDOW KEY\n"
                 "       window_check picture FRAME RECORDED DIFFERENCE\n";
    return 2;
}

Window window_arg(const std::string& text) {
    return static_cast<Window>(std::strtoul(text.c_str(), nullptr, 10));
}

int find_window(double seconds, const std::string& by, const std::string& what) {
    Window window = 0;
    if (by == "--pid") {
        window = wait_for_window(static_cast<pid_t>(std::atol(what.c_str())), seconds);
    } else if (by == "--title") {
        window = wait_for_titled_window(what, seconds);
    } else {
        return usage();
    }
    if (window == 0) {
        std::cerr << "no window of " << (by == "--pid" ? "process " : "title ") << what
                  << " appeared within " << seconds << " s\n";
        return 1;
    }
    std::cout << window << "\n";
    return 0;
}

int check_title(Window window, const std::string& caption) {
    const WindowNames names = wait_for_title(window, caption, 10);
    if (names.title != caption) {
        std::cerr << "the window is titled '" << names.title << "', not '" << caption << "'\n";
        return 1;
    }
    return 0;
}

int check_picture(const std::string& frame, const std::string& recorded,
                  const std::string& difference) {
    const Image picture = read_ppm(frame);
    if (picture.pixels.empty()) {
        std::cerr << frame << " is no picture\n";
        return 1;
    }
    const Image expected = read_png(recorded);
    if (expected.pixels.empty()) {
        std::cerr << recorded << " is no picture\n";
        return 1;
    }
    const testing::AssertionResult same =
        matches_recorded(picture, frame, expected, recorded, difference);
    if (!same) {
        std::cerr << same.message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && argc == 5) {
        return find_window(std::atof(argv[2]), argv[3], argv[4]);
    }
    if (command == "title" && argc == 4) {
        return check_title(window_arg(argv[2]), argv[3]);
    }
    if (command == "key" && argc == 4) {
        return press_key(window_arg(argv[2]), argv[3]) ? 0 : 1;
    }
    if (command == "picture" && argc == 5) {
        return check_picture(argv[2], argv[3], argv[4]);
    }
    return usage();
}
