// Starting a real program, waiting for it within a bound, and ending it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct Program {
    pid_t pid = -1;
    std::string output_path;  // its standard output and error, together
    int end_signal = 0;       // the signal that ended it, once one has
    std::string name;         // its file's name, for the words about it
};

// `seconds` times GLDEMOS_TIME_FACTOR, which the build sets under an
// emulator, where every start and every frame takes many times as long.
double emulated_seconds(double seconds);

// A new folder of its own, named NAME-XXXXXX, in the run's temporary folder
// (TMPDIR, else /tmp), which tools/test removes after the run.
std::string make_temporary_dir(const char* name);

// Starts `path` with the test's environment plus `environment` ("NAME=value";
// a bare "NAME" removes that variable). The child starts with every signal's
// default action, as from an interactive shell, and writes no core file.
// `arguments` follow the path on its command line.
Program start_program(const std::string& path, const std::vector<std::string>& environment = {},
                      const std::vector<std::string>& arguments = {});

// The exit status once the program has exited within `seconds`; nothing if it
// is still running then, or -1 if a signal ended it (kept in end_signal).
std::optional<int> wait_for_exit(Program& program, double seconds);

// Ends the program with SIGKILL if it still runs: SDL turns the gentler
// signals into quit events, which the programs ignore.
void kill_program(Program& program);

// Everything the program printed, its standard output and error together.
std::string program_output(const Program& program);

// Runs a shell command; true if it exits with 0.
bool run_command(const std::string& command);
