// The shared call log of the recording stand-ins.
#include <SDL.h>

#include "recording.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps a log of text lines in memory that parent and child processes share, and reads it back as
// calls and their sites. record_call joins a name, its arguments and the site noted beforehand
// into one line, and record_line appends it; recorded_calls and recorded_sites later split the
// same lines apart. A child's lines reach the parent only if the mapping was made before the fork,
// which a call to reset_recording ensures.
FakeSdlScript fake_sdl;

namespace {

// Large enough for an event storm of ten thousand polls.
constexpr size_t LOG_CAPACITY = 16 * 1024 * 1024;

struct SharedLog {
    size_t used;
    bool overflowed;
    char text[LOG_CAPACITY];
};

SharedLog* shared_log() {
    static SharedLog* log = [] {
        // Anonymous pages start zeroed, so the log begins empty and not overflowed without being
        // initialised. MAP_SHARED is what lets a forked child's writes show in the parent.
        void* memory = mmap(nullptr, sizeof(SharedLog), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            std::perror("mmap");
            std::abort();
        }
        return static_cast<SharedLog*>(memory);
    }();
    return log;
}

// A recorded line keeps its call site after this character.
constexpr char SITE_MARK = '\x1f';

// The call site noted for the next recorded call, and the frame routine
// being run for the scene, if any.
const char* site_file = nullptr;
int site_line = 0;
std::string caller_site;
// The scene's line of the last call noted since the reset, kept for the
// frame watch (frame_watch.h).
const char* last_file = nullptr;
int last_line = 0;

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

void record_line(const std::string& line) {
    SharedLog* log = shared_log();
    // The extra 1 is for the newline. A line that does not fit is dropped whole, so the text never
    // ends in a partial line.
    if (log->used + line.size() + 1 > LOG_CAPACITY) {
        log->overflowed = true;
        return;
    }
    std::memcpy(log->text + log->used, line.data(), line.size());
    log->used += line.size();
    log->text[log->used++] = '\n';
}

void note_call_site(const char* file, int line) {
    site_file = file;
    site_line = line;
    last_file = file;
    last_line = line;
}

const char* last_noted_file() {
    return last_file;
}

int last_noted_line() {
    return last_line;
}

void note_caller(const char* routine, const char* routine_file, const char* file, int line) {
    last_file = file;
    last_line = line;
    caller_site =
        std::string(file) + ":" + std::to_string(line) + " (" + routine + ", " + routine_file + ")";
}

void end_caller() {
    caller_site.clear();
}

void record_call(const char* name, std::initializer_list<std::string> args) {
    std::string site;
    // A routine's caller outranks a noted line and holds for each call until end_caller.
    if (!caller_site.empty()) {
        site = caller_site;
    } else if (site_file != nullptr) {
        site = std::string(site_file) + ":" + std::to_string(site_line);
    }
    // A noted site serves one call only; otherwise a later call that nothing placed would inherit
    // it.
    site_file = nullptr;
    std::string line = name;
    line += '(';
    const char* separator = "";
    for (const std::string& a : args) {
        line += separator;
        line += a;
        separator = ", ";
    }
    line += ')';
    if (!site.empty()) {
        line += SITE_MARK;
        line += site;
    }
    record_line(line);
}

namespace {

// The recorded lines, each split at its site mark: the call, or its site.
std::vector<std::string> recorded_parts(bool sites) {
    const SharedLog* log = shared_log();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < log->used; ++i) {
        if (log->text[i] == '\n') {
            const std::string line(log->text + start, i - start);
            const size_t mark = line.find(SITE_MARK);
            if (sites) {
                // An unplaced line still yields an entry, so both lists stay matched index by
                // index.
                lines.push_back(mark == std::string::npos ? "" : line.substr(mark + 1));
            } else {
                lines.push_back(line.substr(0, mark));
            }
            start = i + 1;
        }
    }
    // Adds an entry to either list, which keeps their lengths equal.
    if (log->overflowed) {
        lines.emplace_back(sites ? "" : "<log overflowed>");
    }
    return lines;
}

}  // namespace

std::vector<std::string> recorded_calls() {
    return recorded_parts(false);
}

std::vector<std::string> recorded_sites() {
    return recorded_parts(true);
}

void reset_recording() {
    SharedLog* log = shared_log();
    log->used = 0;
    log->overflowed = false;
    site_file = nullptr;
    last_file = nullptr;
    caller_site.clear();
    reset_fake_sdl();
}

std::string arg(float value) {
    // Whole numbers in full (angles reach 2^31), the rest with the 9 digits
    // that tell every float apart.
    if (value == std::trunc(value) && std::fabs(value) < 1e10f) {
        // 2147483648 prints in full here, where "%.9g" would give 2.14748365e+09.
        return format("%.0f", value);
    }
    return format("%.9g", value);
}

std::string arg(double value) {
    return format("%.17g", value);
}

std::string arg(int value) {
    return std::to_string(value);
}

std::string hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", value);
    return buffer;
}

std::string text(const char* value) {
    return value == nullptr ? "NULL" : '"' + std::string(value) + '"';
}

ChildRun run_in_child(const std::function<void()>& body) {
    // Output still buffered at the fork would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Runs when the body calls exit. A body that returns instead logs "<returned>" and leaves
        // through _exit, which skips this handler, with status 127.
        std::atexit([] { record_line("exit processing"); });
        body();
        record_line("<returned>");
        _exit(127);
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    // A child ended by a signal has no exit status and gives -1.
    const int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return {status, recorded_calls()};
}
