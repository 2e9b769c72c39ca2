// The frame's rules (frame_rules.h) checked against a scene's recorded
// calls: each fault is one sentence that names the program, the call and
// where it came in the frame, and the rule, for example
//   gl_mine: draw_frame calls glMatrixMode(GL_PROJECTION) (call 3 of 18 in
//   frame 0); a scene leaves the rendering state to the frame, which
//   selects GL_MODELVIEW once
#pragma once

#include <string>
#include <vector>

// The faults of one frame's calls (frame `frame`, counted from 0).
std::vector<std::string> scene_rule_faults(const std::string& program,
                                           const std::vector<std::string>& calls, int frame);

// Runs `draw_frame` against the recording stand-ins for `frames` frames,
// from the first (spin_counter 0), and gives the faults of the first frame
// that has any, the spinning placement's included; none if it keeps every
// rule.
std::vector<std::string> check_scene(const std::string& program, void (*draw_frame)(), int frames);
