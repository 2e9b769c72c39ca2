// The rules every scene keeps, in the words the checks report them in. The
// frame (glframe/) sets the rendering state once; a scene routine draws in
// it and hands it back as it found it, frame after frame:
//   - its first call clears the colour and depth buffers, its last is glFlush;
//   - it changes none of the state that init_display sets;
//   - each glPushMatrix is matched by a glPopMatrix in the same call, and
//     the modelview matrix is handed back as the frame set it;
//   - each glBegin is closed by its glEnd;
//   - the spinning placement is opened and closed once a frame;
// and OpenGL 1.1's own rules hold: between glBegin and glEnd only the calls
// it allows there, glVertex only there, and as many vertices as the
// primitive uses.
// The recording checks (scene_rules.h) name the call that breaks a rule;
// the checks of real programs (frame_state.h) name the state it left.
#pragma once

#include <string_view>

constexpr const char* RULE_CLEAR =
    "a scene starts with glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT), so that every frame "
    "starts from black with the whole depth buffer at the far plane";
constexpr const char* RULE_FLUSH =
    "a scene ends with glFlush(), as every scene of the frame does: it marks the end of the "
    "scene's commands, and the frame's swap comes after it";
constexpr const char* RULE_STATE = "a scene leaves the rendering state to the frame, which";
constexpr const char* RULE_BRACKET =
    "every glPushMatrix is matched by a glPopMatrix in the same frame, so that the modelview "
    "matrix ends each frame as it began";
constexpr const char* RULE_INSIDE =
    "a scene hands the modelview matrix back as the frame set it, so it moves the model between "
    "glPushMatrix and glPopMatrix: the next frame starts from the matrix you left";
constexpr const char* RULE_BEGIN_END =
    "every glBegin is closed by its glEnd before the next glBegin and before the frame ends";
constexpr const char* RULE_SPIN =
    "begin_spin and end_spin bracket the model once per frame, so that it turns one degree a "
    "frame";
constexpr const char* RULE_BETWEEN =
    "between glBegin and glEnd OpenGL 1.1 takes only glVertex, glColor, glIndex, glNormal, "
    "glTexCoord, glEvalCoord, glEvalPoint, glArrayElement, glMaterial, glEdgeFlag and "
    "glCallList(s); it ignores any other call there and reports GL_INVALID_OPERATION";
constexpr const char* RULE_VERTEX_OUTSIDE =
    "a vertex belongs between glBegin and glEnd: outside them OpenGL 1.1 draws nothing for it "
    "and leaves what it does undefined";
constexpr const char* RULE_VERTEX_COUNT =
    "a primitive draws whole shapes only: GL_POINTS 1 vertex or more, GL_LINES 2 a line, "
    "GL_LINE_STRIP and GL_LINE_LOOP 2 or more, GL_TRIANGLES 3 a triangle, GL_TRIANGLE_STRIP, "
    "GL_TRIANGLE_FAN and GL_POLYGON 3 or more, GL_QUADS 4 a quad, GL_QUAD_STRIP 4 and then 2 "
    "a quad; vertices left over are dropped";
constexpr const char* RULE_NO_ERROR =
    "OpenGL reports no error: each call a scene makes is one it accepts where it stands";

// The calls that change what init_display set, and what the frame sets in
// their place (it follows RULE_STATE).
struct StateRule {
    const char* call;
    const char* frame_sets;
};
constexpr StateRule STATE_RULES[] = {
    {"glMatrixMode", "selects GL_MODELVIEW once"},
    {"glEnable", "enables GL_DEPTH_TEST and GL_COLOR_MATERIAL once, and nothing else"},
    {"glDisable", "enables GL_DEPTH_TEST and GL_COLOR_MATERIAL once, and nothing else"},
    {"glViewport", "sets the viewport to the whole 640x480 window once"},
    {"glFrustum", "sets the perspective projection once"},
    {"glOrtho", "sets the perspective projection once"},
    {"gluPerspective", "sets the perspective projection once"},
    {"gluOrtho2D", "sets the perspective projection once"},
    {"gluPickMatrix", "sets the perspective projection once"},
    {"glShadeModel", "selects GL_SMOOTH once"},
    {"glClearColor", "sets the clear colour to black once"},
    {"glClearDepth", "sets the clear depth to 1 once"},
    {"glDepthFunc", "sets the depth function GL_LEQUAL once"},
    {"glHint", "asks for GL_NICEST perspective correction once"},
};

// What the frame sets in place of `call`'s state; nullptr for a call that
// changes none of it.
inline const char* frame_sets(std::string_view call) {
    for (const StateRule& rule : STATE_RULES) {
        if (call == rule.call) {
            return rule.frame_sets;
        }
    }
    return nullptr;
}
