// The main routine of tools/calls: runs one program's scene (PROGRAM_NAME)
// against the recording stand-ins, frame after frame from the first, and
// prints the calls of one frame in order, each at its file and line with its
// arguments by name, and the modelview matrix after each call that changes
// it; then what the frame's rules say of that frame. With --faults, the
// faults of the first frames that the rules check, one a line, and nothing
// else: where a real window's OpenGL reports an error, its test places the
// call through this.
//
//   calls/<program> [--frame N | --faults]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw_frame.h"
#include "gl_names.h"
#include "modelview.h"
#include "recording.h"
#include "scene_rules.h"
#include "spin.h"

namespace {

// The recorded arguments of `call`, split at the commas between them (not
// those inside a vector's braces).
std::vector<std::string> arguments_of(const std::string& call) {
    std::vector<std::string> arguments;
    const std::size_t open = call.find('(');
    const std::string inside = call.substr(open + 1, call.size() - open - 2);
    std::string current;
    int depth = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (c == ',' && depth == 0) {
            arguments.push_back(current);
            current.clear();
            i += inside.compare(i + 1, 1, " ") == 0 ? 1 : 0;
        } else {
            current += c;
        }
    }
    if (!inside.empty()) {
        arguments.push_back(current);
    }
    return arguments;
}

// "glTranslatef(x=0, y=0, z=-10)" for "glTranslatef(0, 0, -10)".
std::string with_names(const std::string& call) {
    const std::string name = call.substr(0, call.find('('));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < GL_CALL_PARAMETER_COUNT; ++i) {
        if (name == GL_CALL_PARAMETERS[i].call) {
            std::string list = GL_CALL_PARAMETERS[i].names;
            for (std::size_t at = 0; !list.empty(); at = 0) {
                at = list.find(',');
                names.push_back(list.substr(0, at));
                list = at == std::string::npos ? "" : list.substr(at + 1);
            }
        }
    }
    const std::vector<std::string> arguments = arguments_of(call);
    if (names.size() != arguments.size()) {
        return call;
    }
    std::string shown = name + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        shown += (i == 0 ? "" : ", ") + names[i] + "=" + arguments[i];
    }
    return shown + ")";
}

int usage() {
    std::fprintf(stderr, "usage: tools/calls %s [--frame N], N from 0\n", PROGRAM_NAME);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frame = 0;
    if (argc == 2 && std::strcmp(argv[1], "--faults") == 0) {
        const std::vector<std::string> faults = check_scene(PROGRAM_NAME, draw_frame, 3);
        for (const std::string& fault : faults) {
            std::printf("%s\n", fault.c_str());
        }
        return faults.empty() ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--frame") == 0) {
        char* end = nullptr;
        frame = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || frame < 0 || frame > 100000000) {
            return usage();
        }
    } else if (argc != 1) {
        return usage();
    }
    spin_counter = 0;
    for (long before = 0; before < frame; ++before) {
        reset_recording();
        draw_frame();
    }
    reset_recording();
    const int32_t angle = spin_counter;
    draw_frame();
    const std::vector<std::string> calls = recorded_calls();
    const std::vector<std::string> sites = recorded_sites();
    std::printf("%s, frame %ld (spin_counter %d at its start): %zu calls\n", PROGRAM_NAME, frame,
                static_cast<int>(angle), calls.size());
    MatrixStack stack;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string site = sites[i].empty() ? "(frame)" : sites[i];
        const std::size_t routine = site.find(" (");
        std::printf("%s: %s%s\n", site.substr(0, routine).c_str(), with_names(calls[i]).c_str(),
                    routine == std::string::npos ? "" : site.substr(routine).c_str());
        if (apply_matrix_call(calls[i], stack)) {
            std::printf("    modelview %s\n", matrix_rows(stack.current).c_str());
        }
    }
    const std::vector<std::string> faults =
        scene_rule_faults(PROGRAM_NAME, calls, sites, static_cast<int>(frame));
    if (faults.empty()) {
        std::printf("The frame keeps the scene's rules.\n");
    }
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
