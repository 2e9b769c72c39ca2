// The frame's rules (frame_rules.h) checked against the rendering state that
// a real program's scene left after some frames, as the frame hook reports
// it (hooks/gl_state.h): each fault names the program, what the state is
// against what the frame set, and the rule.
#pragma once

#include <map>
#include <string>
#include <vector>

// The report's lines as name -> the rest of the line.
using HookReport = std::map<std::string, std::string>;

// gluPerspective of the frame's projection (display.h) on an identity
// matrix, column by column: what init_display leaves.
std::vector<double> frame_projection();

std::vector<std::string> frame_state_faults(const std::string& program, long frames,
                                            const HookReport& report);
