// What tools/calls and the walk-through's frame inspector show of recorded
// calls: arguments by name, numbers shortest, and one frame as JSON.
#include "call_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame_watch.h"
#include "gl_names.h"
#include "recording.h"
#include "scene_rules.h"
#include "spin.h"

namespace {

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

}  // namespace

// The recorded arguments of `call`, split at the commas between them (not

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

RecordedFrame record_frame(const char* program, void (*draw_frame)(), long frame) {
    spin_counter = 0;
    for (long before = 0; before < frame; ++before) {
        reset_recording();
        watch_frame(program, before);
        draw_frame();
        end_frame_watch();
    }
    reset_recording();
    RecordedFrame recorded;
    recorded.angle = spin_counter;
    watch_frame(program, frame);
    draw_frame();
    end_frame_watch();
    recorded.calls = recorded_calls();
    recorded.sites = recorded_sites();
    recorded.faults =
        scene_rule_faults(program, recorded.calls, recorded.sites, static_cast<int>(frame));
    return recorded;
}

std::string frame_json(const char* program, void (*draw_frame)(), long frame, bool* keeps_rules) {
    const RecordedFrame recorded = record_frame(program, draw_frame, frame);
    char head[64];
    std::snprintf(head, sizeof head, ", \"frame\": %ld, \"spin_counter\": %d, \"calls\": [", frame,
                  static_cast<int>(recorded.angle));
    std::string json = "{\"program\": " + json_string(program) + head;
    MatrixStack stack;
    for (std::size_t i = 0; i < recorded.calls.size(); ++i) {
        const bool changed = apply_matrix_call(recorded.calls[i], stack);
        const std::string site = recorded.sites[i].empty() ? "(frame)" : recorded.sites[i];
        json += (i == 0 ? "\n  " : ",\n  ") + call_json(site, recorded.calls[i], changed, stack);
    }
    json += "],\n \"faults\": [";
    for (std::size_t i = 0; i < recorded.faults.size(); ++i) {
        json += (i == 0 ? "" : ", ") + json_string(recorded.faults[i]);
    }
    *keeps_rules = recorded.faults.empty();
    return json + "]}\n";
}
