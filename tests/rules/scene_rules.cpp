// The frame's rules checked against recorded calls.
#include "scene_rules.h"

#include <string_view>

#include "frame_rules.h"
#include "recording.h"
#include "spin.h"

namespace {

// Calls that change the current (modelview) matrix.
constexpr std::string_view MATRIX_CALLS[] = {
    "glLoadIdentity", "glLoadMatrixf", "glLoadMatrixd", "glMultMatrixf",
    "glMultMatrixd",  "glTranslatef",  "glTranslated",  "glRotatef",
    "glRotated",      "glScalef",      "glScaled",      "gluLookAt",
};

bool changes_matrix(std::string_view name) {
    for (const std::string_view call : MATRIX_CALLS) {
        if (name == call) {
            return true;
        }
    }
    return false;
}

std::string_view name_of(const std::string& call) {
    return std::string_view(call).substr(0, call.find('('));
}

struct Frame {
    const std::string& program;
    const std::vector<std::string>& calls;
    int number;

    // "(call 3 of 18 in frame 0)" for the call at index i.
    std::string place(std::size_t i) const {
        return "(call " + std::to_string(i + 1) + " of " + std::to_string(calls.size()) +
               " in frame " + std::to_string(number) + ")";
    }
    std::string fault(const std::string& what, const std::string& rule) const {
        return program + ": " + what + "; " + rule;
    }
};

}  // namespace

std::vector<std::string> scene_rule_faults(const std::string& program,
                                           const std::vector<std::string>& calls, int frame) {
    const Frame f{program, calls, frame};
    std::vector<std::string> faults;
    if (calls.empty()) {
        faults.push_back(f.fault(
            "draw_frame makes no OpenGL call in frame " + std::to_string(frame), RULE_CLEAR));
        return faults;
    }
    const std::string& first = calls.front();
    if (name_of(first) != "glClear") {
        faults.push_back(
            f.fault("draw_frame's first call is " + first + " " + f.place(0), RULE_CLEAR));
    } else if (first.find("GL_COLOR_BUFFER_BIT") == std::string::npos ||
               first.find("GL_DEPTH_BUFFER_BIT") == std::string::npos) {
        faults.push_back(f.fault("draw_frame's first call " + first + " " + f.place(0) +
                                     " does not clear both the colour and the depth buffer",
                                 RULE_CLEAR));
    }

    std::vector<std::size_t> open_pushes;
    std::size_t open_begin = calls.size();  // none
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string& call = calls[i];
        const std::string_view name = name_of(call);
        if (const char* frame_does = frame_sets(name)) {
            faults.push_back(f.fault("draw_frame calls " + call + " " + f.place(i),
                                     std::string(RULE_STATE) + " " + frame_does));
        } else if (name == "glPushMatrix") {
            open_pushes.push_back(i);
        } else if (name == "glPopMatrix") {
            if (open_pushes.empty()) {
                faults.push_back(f.fault(
                    "draw_frame calls " + call + " " + f.place(i) + " with no glPushMatrix open",
                    RULE_BRACKET));
            } else {
                open_pushes.pop_back();
            }
        } else if (changes_matrix(name) && open_pushes.empty()) {
            faults.push_back(f.fault("draw_frame calls " + call + " " + f.place(i) +
                                         " outside any glPushMatrix ... glPopMatrix bracket",
                                     RULE_INSIDE));
        } else if (name == "glBegin") {
            if (open_begin != calls.size()) {
                faults.push_back(f.fault("draw_frame calls " + call + " " + f.place(i) + " while " +
                                             calls[open_begin] + " " + f.place(open_begin) +
                                             " is still open",
                                         RULE_BEGIN_END));
            }
            open_begin = i;
        } else if (name == "glEnd") {
            if (open_begin == calls.size()) {
                faults.push_back(
                    f.fault("draw_frame calls " + call + " " + f.place(i) + " with no glBegin open",
                            RULE_BEGIN_END));
            }
            open_begin = calls.size();
        }
    }
    if (!open_pushes.empty()) {
        faults.push_back(f.fault("draw_frame leaves " + std::to_string(open_pushes.size()) +
                                     " glPushMatrix() without its glPopMatrix(), the last " +
                                     f.place(open_pushes.back()),
                                 RULE_BRACKET));
    }
    if (open_begin != calls.size()) {
        faults.push_back(f.fault("draw_frame's " + calls[open_begin] + " " + f.place(open_begin) +
                                     " is never closed by glEnd()",
                                 RULE_BEGIN_END));
    }
    if (name_of(calls.back()) != "glFlush") {
        faults.push_back(
            f.fault("draw_frame's last call is " + calls.back() + " " + f.place(calls.size() - 1),
                    RULE_FLUSH));
    }
    return faults;
}

std::vector<std::string> check_scene(const std::string& program, void (*draw_frame)(), int frames) {
    spin_counter = 0;
    for (int frame = 0; frame < frames; ++frame) {
        reset_recording();
        const int32_t before = spin_counter;
        draw_frame();
        std::vector<std::string> faults = scene_rule_faults(program, recorded_calls(), frame);
        const int32_t after = spin_counter;
        if (after != before && after != before + 1) {
            faults.push_back(program + ": draw_frame opens the spinning placement " +
                             std::to_string(after - before) + " times in frame " +
                             std::to_string(frame) + " (spin_counter went from " +
                             std::to_string(before) + " to " + std::to_string(after) + "); " +
                             RULE_SPIN);
        }
        if (!faults.empty()) {
            return faults;
        }
    }
    return {};
}
