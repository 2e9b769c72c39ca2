// A real program run under the Linux frame hook (hooks/README.md) to its
// end, with what the hook reported.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame_state.h"

struct HookedRun {
    std::optional<int> status;  // nothing if it did not end in time
    std::string output;         // what it printed
    HookReport report;
};

// The environment settings ("NAME=value") that preload the frame hook. ld.so
// splits LD_PRELOAD at spaces and colons, so it names the hook's file alone,
// and the hook's folder, which may hold spaces, goes first in
// LD_LIBRARY_PATH, where ld.so looks for it.
std::vector<std::string> frame_hook_environment();

// The hook's settings that note the rendering state after `frames` frames
// and then end the program with a key press.
std::string state_after_settings(long frames);

// The value of `key` in a hook's settings ("quit_after=6;..."), or -1.
long hook_setting(const std::string& settings, const std::string& key);

// The words for a program that did not reach the frame its test needs
// within `seconds`: "gl_x drew 3 frames in 20 s, 6.7 s a frame; its tests
// need frame 6 and gave up waiting".
std::string slow_program_words(const std::string& program, long drawn, double seconds, long needed);

// Runs `path` with the hook's `settings` (report= is added) and the test's
// environment plus `environment`, and waits for it to end; one that does
// not end in time fails the test with slow_program_words.
HookedRun run_hooked(const std::string& path, const std::string& settings,
                     const std::vector<std::string>& environment = {});
