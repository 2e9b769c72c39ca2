// The main routine of tools/calls: runs one program's scene (PROGRAM_NAME)
// against the recording stand-ins, frame after frame from the first, and
// prints the calls of one frame in order, each at its file and line with its
// arguments by name (numbers with the fewest digits that name them), and
// the modelview matrix, row by row, after each call that changes it; then
// what the frame's rules say of that frame. With --faults, the
// faults of the first frames that the rules check, one a line, and nothing
// else: where a real window's OpenGL reports an error, its test places the
// call through this. With --json, the same frame as one JSON object, for the
// walk-through's frame inspector, which runs this very program built for the
// web: each call with its file, line, routine, the modelview matrix after it
// where it changes it, and the copies that glPushMatrix saved beneath it.
//
//   calls/<program> [--frame N] [--json] | --faults
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "call_text.h"
#include "draw_frame.h"
#include "frame_watch.h"
#include "gl_names.h"
#include "modelview.h"
#include "recording.h"
#include "scene_rules.h"
#include "spin.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: tools/calls %s [--frame N] [--json], N from 0\n", PROGRAM_NAME);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frame = 0;
    if (argc == 2 && std::strcmp(argv[1], "--faults") == 0) {
        const std::vector<std::string> faults =
            check_scene(PROGRAM_NAME, draw_frame, SCENE_RULE_FRAMES);
        for (const std::string& fault : faults) {
            std::printf("%s\n", fault.c_str());
        }
        return faults.empty() ? 0 : 1;
    }
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0 && !json) {
            json = true;
        } else if (std::strcmp(argv[i], "--frame") == 0 && i + 1 < argc) {
            const char* number = argv[++i];
            char* end = nullptr;
            frame = std::strtol(number, &end, 10);
            if (*number == '\0' || *end != '\0' || frame < 0 || frame > 100000000) {
                return usage();
            }
        } else {
            return usage();
        }
    }
    if (json) {
        bool keeps_rules = false;
        std::fputs(frame_json(PROGRAM_NAME, draw_frame, frame, &keeps_rules).c_str(), stdout);
        return keeps_rules ? 0 : 1;
    }
    const RecordedFrame recorded = record_frame(PROGRAM_NAME, draw_frame, frame);
    const int32_t angle = recorded.angle;
    const std::vector<std::string>& calls = recorded.calls;
    const std::vector<std::string>& sites = recorded.sites;
    const std::vector<std::string>& faults = recorded.faults;
    // The spinning placement's angle, where the scene opens it.
    bool spins = false;
    for (const std::string& site : sites) {
        spins = spins || site.find("(begin_spin, ") != std::string::npos;
    }
    if (spins) {
        std::printf("%s, frame %ld (spin_counter %d at its start): %zu calls\n", PROGRAM_NAME,
                    frame, static_cast<int>(angle), calls.size());
    } else {
        std::printf("%s, frame %ld: %zu calls\n", PROGRAM_NAME, frame, calls.size());
    }
    MatrixStack stack;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string site = sites[i].empty() ? "(frame)" : sites[i];
        const std::size_t routine = site.find(" (");
        std::printf("%s: %s%s\n", site.substr(0, routine).c_str(), as_read(calls[i]).c_str(),
                    routine == std::string::npos ? "" : site.substr(routine).c_str());
        if (apply_matrix_call(calls[i], stack)) {
            std::printf("    modelview, row by row: %s\n",
                        shorten_numbers(matrix_rows(stack.current)).c_str());
        }
    }
    if (faults.empty()) {
        std::printf("The frame keeps the scene's rules.\n");
    }
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
