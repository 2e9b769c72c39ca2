// The rendering state a real program left, against the one the frame set.
#include "frame_state.h"

#include <cmath>
#include <sstream>

#include "display.h"
#include "frame_rules.h"
#include "modelview.h"

namespace {

// Scaled by 1 + |wanted| in near(), so it acts as an absolute limit around zero and a relative one
// for large elements: a wanted 0 allows 1e-5, a wanted -1 allows 2e-5.
constexpr double MATRIX_TOLERANCE = 1e-5;

// Reading stops at the first word that is not a number, so "(not reported)" gives an empty list,
// which near() then refuses by its size.
std::vector<double> numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    double value = 0;
    while (in >> value) {
        values.push_back(value);
    }
    return values;
}

std::vector<double> identity() {
    std::vector<double> m(16, 0.0);
    // In a 4x4 matrix stored as 16 numbers the diagonal sits at 0, 5, 10 and 15, whichever way it
    // is ordered.
    for (int i = 0; i < 16; i += 5) {
        m[i] = 1.0;
    }
    return m;
}

bool near(const std::vector<double>& seen, const std::vector<double>& wanted) {
    // Also keeps the loop below from indexing past the end of a short `wanted`.
    if (seen.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (std::fabs(seen[i] - wanted[i]) > MATRIX_TOLERANCE * (1 + std::fabs(wanted[i]))) {
            return false;
        }
    }
    return true;
}

// `call` must be listed in STATE_RULES: for any other name frame_sets returns nullptr, which must
// not be appended to a string.
std::string state_rule(const char* call) {
    return std::string(RULE_STATE) + " " + frame_sets(call);
}

// The capabilities the frame leaves enabled: its two, and dithering, which
// OpenGL starts with.
constexpr const char* FRAME_ENABLES[] = {"GL_COLOR_MATERIAL", "GL_DEPTH_TEST", "GL_DITHER"};

// Empty when the enabled set is exactly FRAME_ENABLES, in any order. Unexpected names come first,
// then missing ones: "GL_DITHER GL_LIGHTING GL_DEPTH_TEST" gives "GL_LIGHTING is enabled,
// GL_COLOR_MATERIAL is disabled".
std::string enable_differences(const std::string& enabled) {
    std::istringstream in(enabled);
    std::vector<std::string> seen;
    for (std::string name; in >> name;) {
        seen.push_back(name);
    }
    std::string said;
    const auto add = [&said](const std::string& text) {
        said += (said.empty() ? "" : ", ") + text;
    };
    for (const std::string& name : seen) {
        bool expected = false;
        for (const char* wanted : FRAME_ENABLES) {
            expected = expected || name == wanted;
        }
        if (!expected) {
            add(name + " is enabled");
        }
    }
    for (const char* wanted : FRAME_ENABLES) {
        bool found = false;
        for (const std::string& name : seen) {
            found = found || name == wanted;
        }
        if (!found) {
            add(std::string(wanted) + " is disabled");
        }
    }
    return said;
}

// A reported matrix (16 numbers, OpenGL's column order) in the layout every
// message and tools/calls use: labelled, row by row.
std::string rows_of(const std::string& text) {
    const std::vector<double> values = numbers(text);
    // Text that is not a full matrix is shown as reported, so the message still tells what was
    // there.
    if (values.size() != 16) {
        return "(" + text + ")";
    }
    Matrix m{};
    for (int i = 0; i < 16; ++i) {
        m[i] = values[i];
    }
    return matrix_rows(m);
}

// The frame's perspective as the call that sets it.
std::string perspective_call() {
    std::ostringstream call;
    // The stream's default of six significant digits would show a ratio such as 4/3 as 1.33333.
    call.precision(16);
    call << "gluPerspective(" << PROJECTION_FOVY << ", " << PROJECTION_ASPECT << ", "
         << PROJECTION_NEAR << ", " << PROJECTION_FAR << ")";
    return call.str();
}

}  // namespace

// Returns one message per broken rule, in the order checked, and an empty list when the state
// matches. `frames` only goes into the wording.
std::vector<std::string> frame_state_faults(const std::string& program, long frames,
                                            const HookReport& report) {
    std::vector<std::string> faults;
    const std::string after = program + ": after " + std::to_string(frames) + " frames, ";
    const auto fault = [&](const std::string& what, const std::string& rule) {
        faults.push_back(after + what + "; " + rule);
    };
    // The placeholder equals none of the values expected below, so a line absent from the report
    // counts as a fault instead of passing unnoticed.
    const auto value = [&report](const char* name) {
        const auto found = report.find(name);
        return found == report.end() ? std::string("(not reported)") : found->second;
    };

    if (value("gl_errors") != "none") {
        fault("glGetError reports " + value("gl_errors"), RULE_NO_ERROR);
    }
    // Here the mere presence of the line is the signal. State queries are errors between glBegin
    // and glEnd, so the comparisons below would only add misleading faults.
    if (report.count("inside_begin") != 0) {
        fault("a glBegin is still open, so OpenGL refuses to tell its state", RULE_BEGIN_END);
        return faults;
    }
    if (value("matrix_mode") != "GL_MODELVIEW") {
        fault("the matrix mode is " + value("matrix_mode") +
                  ", where the frame selected GL_MODELVIEW",
              state_rule("glMatrixMode"));
    }
    // OpenGL counts the current matrix as an entry, so a balanced stack has depth 1; one unmatched
    // glPushMatrix leaves 2.
    for (const char* stack : {"modelview_depth", "projection_depth"}) {
        if (value(stack) != "1") {
            const std::string which =
                std::string(stack) == "modelview_depth" ? "modelview" : "projection";
            fault("the " + which + " matrix stack holds " + value(stack) + " entries, not 1",
                  RULE_BRACKET);
        }
    }
    // Separate from the depth check: a glTranslatef outside any push and pop leaves the depth at 1
    // but moves this matrix.
    if (!near(numbers(value("modelview")), identity())) {
        fault("the modelview matrix, row by row, is " + rows_of(value("modelview")) +
                  ", not the identity that the frame set",
              RULE_INSIDE);
    }
    if (!near(numbers(value("projection")), frame_projection())) {
        fault("the projection matrix, row by row, is " + rows_of(value("projection")) +
                  ", not the frame's perspective (" + perspective_call() + ")",
              state_rule("gluPerspective"));
    }
    // Compared as text, so it has to match the report's spacing and number format exactly.
    const std::string window =
        "0 0 " + std::to_string(VIDEO_WIDTH) + " " + std::to_string(VIDEO_HEIGHT);
    if (value("viewport") != window) {
        fault("the viewport is " + value("viewport") + ", where the frame set " + window,
              state_rule("glViewport"));
    }
    const std::string enables = enable_differences(value("enabled"));
    if (!enables.empty()) {
        fault(enables, state_rule("glEnable"));
    }
    // `name` is the report's key and `call` picks the rule from STATE_RULES. Values are compared
    // as text too: "1.0" would not match "1".
    const struct {
        const char* name;
        const char* said;
        const char* frame_value;
        const char* call;
    } settings[] = {
        {"shade_model", "the shade model", "GL_SMOOTH", "glShadeModel"},
        {"depth_func", "the depth function", "GL_LEQUAL", "glDepthFunc"},
        {"clear_color", "the clear colour", "0 0 0 0", "glClearColor"},
        {"clear_depth", "the clear depth", "1", "glClearDepth"},
        {"perspective_hint", "the perspective-correction hint", "GL_NICEST", "glHint"},
    };
    for (const auto& setting : settings) {
        if (value(setting.name) != setting.frame_value) {
            fault(std::string(setting.said) + " is " + value(setting.name) +
                      ", where the frame set " + setting.frame_value,
                  state_rule(setting.call));
        }
    }
    return faults;
}

std::vector<double> frame_projection() {
    // Cotangent of half the vertical angle, converted from degrees: 90 degrees gives 1.
    const double f = 1.0 / std::tan(PROJECTION_FOVY / 2.0 * M_PI / 180.0);
    const double n = PROJECTION_NEAR;
    const double far = PROJECTION_FAR;
    // The -1 at index 11 puts -z into w for the perspective divide. With near 1 and far 3, index
    // 10 is 4 / -2 = -2 and index 14 is 6 / -2 = -3.
    return {f / PROJECTION_ASPECT,   0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0,
            2 * far * n / (n - far), 0};
}
