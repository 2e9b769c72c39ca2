// What tools/calls (list_calls.cpp) and the walk-through's frame inspector
// show of the recorded calls of a scene: each call with its arguments by
// name and its numbers in their shortest form, and one whole frame as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modelview.h"

// `text` with each number in it shortest ("0.8" for "0.800000012"): a
// number starts after '(', '[', '{', ' ' or '='.
std::string shorten_numbers(const std::string& text);

// The call as tools/calls prints it: arguments by name, numbers shortest.
std::string as_read(const std::string& call);

// `text` as a JSON string.
std::string json_string(const std::string& text);

// One call of the frame as a JSON object (see call_text.cpp).
std::string call_json(const std::string& site, const std::string& call, bool changed,
                      const MatrixStack& stack);

// Frame `frame` of a scene, run against the stand-ins from frame 0 (each
// frame under the frame watch): the spin's angle at its start, its calls
// and their sites as recorded, and what the frame's rules say of it.
struct RecordedFrame {
    int32_t angle = 0;
    std::vector<std::string> calls;
    std::vector<std::string> sites;
    std::vector<std::string> faults;
};
RecordedFrame record_frame(const char* program, void (*draw_frame)(), long frame);

// Frame `frame` of `program`'s scene, run against the stand-ins from frame
// 0, as one JSON object: the program, the frame, the spin's angle at its
// start, each call with its file, line, routine, the modelview matrix after
// it and the copies glPushMatrix saved, and the frame's faults;
// `keeps_rules` says whether it has none.
std::string frame_json(const char* program, void (*draw_frame)(), long frame, bool* keeps_rules);
