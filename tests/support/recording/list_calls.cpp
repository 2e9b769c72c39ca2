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

#include "draw_frame.h"
#include "frame_watch.h"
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

// A recorded number as a reader writes it: the stand-ins keep a float's 9
// significant digits and a double's 17, so that every value is recorded
// bit for bit ("0.800000012" for 0.8f); shown, it takes the fewest digits
// that still name the same value ("0.8"). Anything else is kept as it is.
std::string shortest(const std::string& argument) {
    char* end = nullptr;
    const double recorded = std::strtod(argument.c_str(), &end);
    if (argument.empty() || *end != '\0') {
        return argument;
    }
    // Whole numbers are recorded in full already.
    if (recorded == std::trunc(recorded) && std::fabs(recorded) < 1e15) {
        return argument;
    }
    // Its significant digits, before any exponent: up to 9 are a float's,
    // more a double's.
    std::size_t digits = 0;
    bool leading = true;
    for (const char c : argument.substr(0, argument.find_first_of("eE"))) {
        if (c >= '1' && c <= '9') {
            leading = false;
        }
        digits += !leading && c >= '0' && c <= '9' ? 1 : 0;
    }
    const bool single = digits <= 9;
    char shown[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(shown, sizeof shown, "%.*g", precision, recorded);
        const bool same = single ? std::strtof(shown, nullptr) == static_cast<float>(recorded)
                                 : std::strtod(shown, nullptr) == recorded;
        if (same) {
            return shown;
        }
    }
    return argument;
}

// `text` with each number in it shortest: a number starts after '(', '[',
// '{', ' ' or '='.
std::string shorten_numbers(const std::string& text) {
    std::string shown;
    std::string number;
    // Each run of a number's characters after '(', ' ' or '=' is shortened.
    auto flush = [&] {
        shown += shortest(number);
        number.clear();
    };
    char before = '\0';
    bool in_number = false;
    for (const char c : text) {
        const bool part = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e';
        if (!in_number && part &&
            (before == '(' || before == '[' || before == '{' || before == ' ' || before == '=')) {
            in_number = true;
        }
        if (in_number && part) {
            number += c;
        } else {
            if (in_number) {
                flush();
                in_number = false;
            }
            shown += c;
        }
        before = c;
    }
    if (in_number) {
        flush();
    }
    return shown;
}

// The call as tools/calls prints it: arguments by name, numbers shortest.
std::string as_read(const std::string& call) {
    return shorten_numbers(with_names(call));
}

int usage() {
    std::fprintf(stderr, "usage: tools/calls %s [--frame N] [--json], N from 0\n", PROGRAM_NAME);
    return 2;
}

// `text` as a JSON string.
std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// One call of the frame as a JSON object: where it was made ("(frame)" where
// nothing placed it), the call with its arguments' names, the frame routine
// that made it for the scene, whether it changed the current matrix, and
// the matrix stack after it: the current matrix and the saved copies.
std::string call_json(const std::string& site, const std::string& call, bool changed,
                      const MatrixStack& stack) {
    const std::size_t routine = site.find(" (");
    const std::string place = site.substr(0, routine);
    const std::size_t colon = place.rfind(':');
    std::string json =
        "{\"file\": " + json_string(colon == std::string::npos ? place : place.substr(0, colon));
    json += ", \"line\": " +
            (colon == std::string::npos ? std::string("null") : place.substr(colon + 1));
    json += ", \"call\": " + json_string(with_names(call));
    if (routine != std::string::npos) {
        const std::string rest = site.substr(routine + 2, site.size() - routine - 3);
        const std::size_t comma = rest.find(", ");
        json += ", \"routine\": " + json_string(rest.substr(0, comma));
        json += ", \"routine_file\": " + json_string(rest.substr(comma + 2));
    }
    json += ", \"changed\": " + std::string(changed ? "true" : "false");
    json += ", \"modelview\": " + json_string(matrix_rows(stack.current));
    json += ", \"saved\": [";
    for (std::size_t i = 0; i < stack.saved.size(); ++i) {
        json += (i == 0 ? "" : ", ") + json_string(matrix_rows(stack.saved[i]));
    }
    return json + "]}";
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
    spin_counter = 0;
    for (long before = 0; before < frame; ++before) {
        reset_recording();
        watch_frame(PROGRAM_NAME, before);
        draw_frame();
        end_frame_watch();
    }
    reset_recording();
    const int32_t angle = spin_counter;
    watch_frame(PROGRAM_NAME, frame);
    draw_frame();
    end_frame_watch();
    const std::vector<std::string> calls = recorded_calls();
    const std::vector<std::string> sites = recorded_sites();
    const std::vector<std::string> faults =
        scene_rule_faults(PROGRAM_NAME, calls, sites, static_cast<int>(frame));
    if (json) {
        std::printf("{\"program\": %s, \"frame\": %ld, \"spin_counter\": %d, \"calls\": [",
                    json_string(PROGRAM_NAME).c_str(), frame, static_cast<int>(angle));
        MatrixStack stack;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const bool changed = apply_matrix_call(calls[i], stack);
            const std::string site = sites[i].empty() ? "(frame)" : sites[i];
            std::printf("%s\n  %s", i == 0 ? "" : ",",
                        call_json(site, calls[i], changed, stack).c_str());
        }
        std::printf("],\n \"faults\": [");
        for (std::size_t i = 0; i < faults.size(); ++i) {
            std::printf("%s%s", i == 0 ? "" : ", ", json_string(faults[i]).c_str());
        }
        std::printf("]}\n");
        return faults.empty() ? 0 : 1;
    }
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
