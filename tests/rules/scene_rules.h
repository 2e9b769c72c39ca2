// The frame's rules (frame_rules.h) checked against a scene's recorded
// calls: each fault is one line in the form compilers use, at the scene's
// own file and line where the recording placed the call, naming the call,
// the frame and the rule, for example
//   programs/mine/draw_frame.cpp:12: draw_frame calls
//   glMatrixMode(GL_PROJECTION) in frame 0; a scene leaves the rendering
//   state to the frame, which selects GL_MODELVIEW once
// A call that the recording did not place starts with the program's name.
#pragma once

#include <string>
#include <vector>

// The faults of one frame's calls (frame `frame`, counted from 0) and their
// sites (recording.h: recorded_sites), the frame starting from the
// modelview matrix that the frame set.
std::vector<std::string> scene_rule_faults(const std::string& program,
                                           const std::vector<std::string>& calls,
                                           const std::vector<std::string>& sites, int frame);

// Runs `draw_frame` against the recording stand-ins for `frames` frames,
// from the first (spin_counter 0), and gives the faults of the first frame
// that has any, the spinning placement's included; none if it keeps every
// rule.
// How many frames the rule checks draw of a scene: enough for the spinning
// placement to count, and for anything that accumulates from frame to
// frame to show.
constexpr int SCENE_RULE_FRAMES = 3;

std::vector<std::string> check_scene(const std::string& program, void (*draw_frame)(), int frames);

// The file and line at the start of a fault ("programs/mine/draw_frame.cpp",
// 12), and the rest of it; an empty file where it has none.
struct FaultPlace {
    std::string file;
    int line;
    std::string message;
};
FaultPlace fault_place(const std::string& fault);
