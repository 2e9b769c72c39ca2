// Child processes for the tests of the real programs.
#include "process.h"

#include "../stopped_frame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// NAME-XXXXXX in the run's temporary folder, for mkdtemp and mkstemp.
std::vector<char> temporary_pattern(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + name + "-XXXXXX";
    // The extra byte keeps the terminating NUL, and the copy is writable because mkdtemp and
    // mkstemp replace the six X's in place.
    return std::vector<char>(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
}

}  // namespace

double emulated_seconds(double seconds) {
    const char* factor = std::getenv("GLDEMOS_TIME_FACTOR");
    // An unset, non-numeric, zero or negative factor leaves the time as it is; a factor of 10
    // turns 5 seconds into 50.
    return factor != nullptr && std::atof(factor) > 0 ? seconds * std::atof(factor) : seconds;
}

std::string make_temporary_dir(const char* name) {
    std::vector<char> pattern = temporary_pattern(name);
    return mkdtemp(pattern.data()) != nullptr ? pattern.data() : "";
}

Program start_program(const std::string& path, const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments) {
    std::vector<char> pattern = temporary_pattern("gldemos-output");
    const int output = mkstemp(pattern.data());
    Program program;
    program.output_path = pattern.data();
    // For "/opt/demos/cube" this gives "cube"; without a slash, npos + 1 wraps to 0 and the whole
    // path is kept.
    program.name = path.substr(path.find_last_of('/') + 1);
    std::fflush(nullptr);
    program.pid = fork();
    if (program.pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        const int no_input = open("/dev/null", O_RDONLY);
        dup2(no_input, STDIN_FILENO);
        for (const std::string& setting : environment) {
            // "NAME=" still holds an equals sign, so it sets an empty value instead of removing
            // the variable.
            if (setting.find('=') == std::string::npos) {
                unsetenv(setting.c_str());
            } else {
                // putenv keeps the pointer itself, so the string must outlive the loop; iterating
                // by reference leaves it in the caller's vector until execvp.
                putenv(const_cast<char*>(setting.c_str()));
            }
        }
        // A test started in the background by a shell inherits SIGINT and
        // SIGQUIT ignored; the programs are meant to meet the defaults.
        for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM}) {
            signal(signal_number, SIG_DFL);
        }
        // A blocked-signal mask survives exec just as ignored signals do, so it is emptied too.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(path.c_str(), argv.data());
        // Reached only if execvp fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test, and wait_for_exit then reports 126.
        _exit(126);
    }
    close(output);
    return program;
}

std::optional<int> wait_for_exit(Program& program, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (program.pid > 0) {
        int status = 0;
        if (waitpid(program.pid, &status, WNOHANG) == program.pid) {
            // Once reaped, the pid may be reused by the system; -1 keeps kill_program from
            // signalling a stranger.
            program.pid = -1;
            program.end_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            if (program.end_signal == SIGKILL) {
                // Not the test's (kill_program waits for its own): nothing
                // inside the program could say it, so the test does.
                std::printf(KILLED_WORDS, program.name.c_str());
                std::printf("\n");
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Checked after waitpid, so even a bound of 0 seconds polls the child once.
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Without a live pid there is nothing to wait for, so a second call after the exit status was
    // returned gives nothing.
    return std::nullopt;
}

void kill_program(Program& program) {
    if (program.pid > 0) {
        kill(program.pid, SIGKILL);
        // SIGKILL cannot be caught, so this blocking wait is short; it leaves no zombie, and
        // end_signal stays unchanged.
        waitpid(program.pid, nullptr, 0);
        program.pid = -1;
    }
}

std::string program_output(const Program& program) {
    std::ifstream file(program.output_path);
    std::ostringstream all;
    all << file.rdbuf();
    return all.str();
}

bool run_command(const std::string& command) {
    std::fflush(nullptr);
    return std::system(command.c_str()) == 0;
}
