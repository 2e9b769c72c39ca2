// A scene that ends the program itself, named in one sentence on the
// standard error, in the words of stopped_frame.h: a call of exit (or
// std::exit) from a frame, and an exception that nothing caught, with its
// type and its what(). The frame hook (the real programs) and the frame
// watch (the stand-ins' runs) both use it, so that every tool says the
// same. Linux only: it uses glibc's on_exit, which hands over the status.
#pragma once

#include <cxxabi.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "stopped_frame.h"

// The frame the scene is drawing, or -1 where no frame is being drawn (the
// frame's own set-up and its exit after SDL_Quit).
using SceneFrame = long (*)();

namespace scene_ends {

inline const char* program = "";
inline SceneFrame current_frame = nullptr;
inline std::terminate_handler earlier_handler = nullptr;

inline void exited(int status, void*) {
    const long frame = current_frame();
    if (frame >= 0) {
        say_scene_exit(program, "exit", status, frame);
        say("\n");
    }
}

// The demangled name of the exception now being handled, or null.
inline const char* exception_type() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        return nullptr;
    }
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    return status == 0 && name != nullptr ? name : type->name();
}

[[noreturn]] inline void terminated() {
    const long frame = current_frame();
    const char* type = exception_type();
    if (frame < 0 || type == nullptr) {
        // Not the scene's, or no exception at all (std::terminate called):
        // the runtime's own words.
        if (earlier_handler != nullptr) {
            earlier_handler();
        }
        std::abort();
    }
    const char* what = nullptr;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    say_uncaught(program, type, frame, what);
    say("\n");
    // Ended as an uncaught exception ends a program, by SIGABRT, which the
    // crash handlers must not name a second time.
    end_by_signal(SIGABRT);
    std::abort();
}

}  // namespace scene_ends

// From now on, an exit or an uncaught exception during a frame of `program`
// is named; `frame` tells the frame, or -1 outside one.
inline void watch_scene_ends(const char* program, SceneFrame frame) {
    scene_ends::program = program;
    scene_ends::current_frame = frame;
    on_exit(scene_ends::exited, nullptr);
    scene_ends::earlier_handler = std::set_terminate(scene_ends::terminated);
}
