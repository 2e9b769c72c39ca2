// The Windows programs under wine, as the tests run them: each in a private
// folder with SDL beside it, started under wine and run again where wine
// itself dies as the program ends.
//
// GLDEMOS_WINDOWS_BUILD names one Windows build directory (its bin/ holds
// the programs, hook/ the stand-in SDL.dll) and GLDEMOS_WINDOWS_SDL the real
// SDL.dll of that architecture; tools/test sets up the wine prefix.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo_programs.h"
#include "process.h"

namespace fs = std::filesystem;

// Wine starts a program in well under a second once its prefix exists.
constexpr double WINE_START_SECONDS = 30.0;
// How long a program is given to act on an event that must change nothing.
constexpr double SETTLE_SECONDS = 0.5;

inline std::string setting(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        ADD_FAILURE() << name << " is not set: tools/test runs these tests";
        return "";
    }
    return value;
}

// A private folder holding one program and SDL, as a user unpacks them;
// with `hooked`, SDL.dll is the frame-counting stand-in and the real one
// SDL_real.dll. Removed with all that is in it.
struct ProgramFolder {
    fs::path dir;
    fs::path exe;
    ProgramFolder(const DemoProgram& demo, bool hooked) {
        dir = make_temporary_dir("gldemos-windows");
        const fs::path build = setting("GLDEMOS_WINDOWS_BUILD");
        exe = dir / (std::string(demo.name) + ".exe");
        fs::copy_file(build / "bin" / exe.filename(), exe);
        if (hooked) {
            fs::copy_file(build / "hook" / "SDL.dll", dir / "SDL.dll");
            fs::copy_file(setting("GLDEMOS_WINDOWS_SDL"), dir / "SDL_real.dll");
        } else {
            fs::copy_file(setting("GLDEMOS_WINDOWS_SDL"), dir / "SDL.dll");
        }
    }
    ~ProgramFolder() {
        fs::remove_all(dir);
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

// Wine's 32-bit loader now and then crashes in its own code when a process
// ends while one of its threads is still starting (SDL_Init starts the
// multimedia timer's thread): wine then dies of a Unix signal, where a fault
// of the program itself would end it with a Windows exception code. Windows
// ends such a process soundly, so a run that wine did not survive is run
// again, WINE_ATTEMPTS times in all, and each repeat is reported. So is a
// run in which wine's own client lost its connection to the wine server as
// the process ended (it prints "wine client error:", as Wine 10 has done on
// a loaded machine): the program never prints that itself.
constexpr int WINE_ATTEMPTS = 3;
constexpr const char* WINE_CLIENT_ERROR = "wine client error:";

// How a run under wine ended.
struct WineRun {
    std::optional<int> status;  // as wait_for_exit gives it
    int end_signal = 0;         // the signal that ended wine in every attempt
    std::string output;
};

// Runs the program in `folder` under wine with `env` added, has
// `while_running` do the test's part meanwhile, and gives it `seconds` to
// end; repeated while wine dies of a signal or loses its server (see
// WINE_ATTEMPTS).
template <typename WhileRunning>
WineRun run_under_wine(const ProgramFolder& folder, const std::vector<std::string>& env,
                       double seconds, WhileRunning while_running) {
    for (int attempt = 1;; ++attempt) {
        Running running{start_program("wine", env, {folder.exe.string()})};
        while_running(running.program);
        if (testing::Test::HasFatalFailure()) {
            return {};
        }
        const std::optional<int> status = wait_for_exit(running.program, seconds);
        const int end_signal = running.program.end_signal;
        const std::string output = program_output(running.program);
        const bool lost_server = output.rfind(WINE_CLIENT_ERROR, 0) == 0;
        if ((end_signal == 0 && !lost_server) || attempt == WINE_ATTEMPTS) {
            return {status, end_signal, output};
        }
        if (end_signal != 0) {
            std::printf("wine died of signal %d (attempt %d of %d); running the program again\n",
                        end_signal, attempt, WINE_ATTEMPTS);
        } else {
            std::printf("wine lost its server (%s) (attempt %d of %d); running the program again\n",
                        output.substr(0, output.find('\n')).c_str(), attempt, WINE_ATTEMPTS);
        }
    }
}

// A run under wine that only waits for the program to end.
inline WineRun run_under_wine(const ProgramFolder& folder, const std::vector<std::string>& env,
                              double seconds) {
    return run_under_wine(folder, env, seconds, [](Program&) {});
}

// What a failed exit-status check adds when a signal ended wine.
inline std::string end_signal_note(const WineRun& run) {
    return run.end_signal == 0
               ? std::string()
               : "wine died of signal " + std::to_string(run.end_signal) + " in every attempt";
}
