// A real program under the frame hook, and its report.
#include "hooked_run.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "demo_programs.h"

// Starts a program with the frame hook preloaded, waits for it to end and reads back the hook's
// report. Settings travel as one "key=value;..." string in GLDEMOS_HOOK; run_hooked adds the
// report's path, in a temporary folder of its own that it removes afterwards. The small functions
// below build that string, look a key up in it, and word the failure of a program that was too
// slow.
std::vector<std::string> frame_hook_environment() {
    const std::filesystem::path hook = FRAME_HOOK_PATH;
    const char* before = getenv("LD_LIBRARY_PATH");
    std::string path = hook.parent_path().string();
    if (before != nullptr && *before != '\0') {
        path += std::string(":") + before;
    }
    return {"LD_PRELOAD=" + hook.filename().string(), "LD_LIBRARY_PATH=" + path};
}

HookedRun run_hooked(const std::string& path, const std::string& settings,
                     const std::vector<std::string>& environment) {
    const std::string dir = make_temporary_dir("gldemos-report");
    const std::string report_path = dir + "/report";
    std::vector<std::string> full = environment;
    for (const std::string& setting : frame_hook_environment()) {
        full.push_back(setting);
    }
    full.push_back("GLDEMOS_HOOK=" + settings + ";report=" + report_path);
    // From here on, leaving the function kills the program and removes its output file, so the
    // output must be read while `running` lives.
    Running running{start_program(path, full)};
    HookedRun run;
    run.status = wait_for_exit(running.program, EXIT_SECONDS);
    run.output = program_output(running.program);
    if (!run.status) {
        const std::string program = std::filesystem::path(path).filename().string();
        long drawn = 0;
        // Stays 0 where the file cannot be read, which is then worded as no frame drawn.
        std::ifstream(report_path + ".frames") >> drawn;
        ADD_FAILURE() << slow_program_words(program, drawn, EXIT_SECONDS,
                                            hook_setting(settings, "quit_after"));
    }
    std::ifstream report(report_path);
    for (std::string line; std::getline(report, line);) {
        // The first space parts name from value, so a value may hold spaces; a line without one
        // gets an empty value.
        const std::size_t space = line.find(' ');
        run.report[line.substr(0, space)] =
            space == std::string::npos ? "" : line.substr(space + 1);
    }
    std::filesystem::remove_all(dir);
    return run;
}

long hook_setting(const std::string& settings, const std::string& key) {
    const std::string wanted = key + "=";
    for (std::size_t at = 0; at < settings.size();) {
        const std::size_t end = std::min(settings.find(';', at), settings.size());
        // Compared only where an item starts: in "state_after=5;quit_after=6", quit_after is found
        // at 14 and gives 6.
        if (settings.compare(at, wanted.size(), wanted) == 0) {
            return std::atol(settings.c_str() + at + wanted.size());
        }
        at = end + 1;
    }
    return -1;
}

std::string slow_program_words(const std::string& program, long drawn, double seconds,
                               long needed) {
    char words[512];
    // Also keeps the division below from a zero count.
    if (drawn > 0) {
        std::snprintf(words, sizeof words,
                      "%s drew %ld frame%s in %.0f s, %.1f s a frame; its tests need frame %ld "
                      "and gave up waiting",
                      program.c_str(), drawn, drawn == 1 ? "" : "s", seconds, seconds / drawn,
                      needed);
    } else {
        std::snprintf(words, sizeof words,
                      "%s drew no frame in %.0f s; its tests need frame %ld and gave up waiting",
                      program.c_str(), seconds, needed);
    }
    return words;
}

std::string state_after_settings(long frames) {
    return "state_after=" + std::to_string(frames) + ";quit_after=" + std::to_string(frames + 1);
}
