// A real program under the frame hook, and its report.
#include "hooked_run.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "demo_programs.h"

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
    Running running{start_program(path, full)};
    HookedRun run;
    run.status = wait_for_exit(running.program, EXIT_SECONDS);
    run.output = program_output(running.program);
    std::ifstream report(report_path);
    for (std::string line; std::getline(report, line);) {
        const std::size_t space = line.find(' ');
        run.report[line.substr(0, space)] =
            space == std::string::npos ? "" : line.substr(space + 1);
    }
    std::filesystem::remove_all(dir);
    return run;
}

std::string state_after_settings(long frames) {
    return "state_after=" + std::to_string(frames) + ";quit_after=" + std::to_string(frames + 1);
}
