// The rendering state as a frame left it, read from the real OpenGL by the
// Linux frame hook (setting state_after) and written into its report, one
// "name value ..." line each, for the checks of the frame's rules in real
// programs (tests/rules/frame_state.h):
//   gl_errors none | GL_INVALID_OPERATION ...
//   inside_begin 1             (a glBegin still open: nothing else follows)
//   matrix_mode GL_MODELVIEW
//   modelview_depth 1          projection_depth 1
//   modelview m0 ... m15       projection m0 ... m15   (column by column)
//   viewport 0 0 <width> <height>
//   enabled GL_COLOR_MATERIAL GL_DEPTH_TEST GL_DITHER
//   shade_model GL_SMOOTH      depth_func GL_LEQUAL
//   clear_color 0 0 0 0        clear_depth 1
//   perspective_hint GL_NICEST
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

struct GlName {
    GLenum value;
    const char* name;
};

// The capabilities of OpenGL 1.1 that glEnable switches.
constexpr GlName GL_CAPABILITIES[] = {
    {GL_ALPHA_TEST, "GL_ALPHA_TEST"},
    {GL_AUTO_NORMAL, "GL_AUTO_NORMAL"},
    {GL_BLEND, "GL_BLEND"},
    {GL_CLIP_PLANE0, "GL_CLIP_PLANE0"},
    {GL_CLIP_PLANE1, "GL_CLIP_PLANE1"},
    {GL_CLIP_PLANE2, "GL_CLIP_PLANE2"},
    {GL_CLIP_PLANE3, "GL_CLIP_PLANE3"},
    {GL_CLIP_PLANE4, "GL_CLIP_PLANE4"},
    {GL_CLIP_PLANE5, "GL_CLIP_PLANE5"},
    {GL_COLOR_LOGIC_OP, "GL_COLOR_LOGIC_OP"},
    {GL_COLOR_MATERIAL, "GL_COLOR_MATERIAL"},
    {GL_CULL_FACE, "GL_CULL_FACE"},
    {GL_DEPTH_TEST, "GL_DEPTH_TEST"},
    {GL_DITHER, "GL_DITHER"},
    {GL_FOG, "GL_FOG"},
    {GL_INDEX_LOGIC_OP, "GL_INDEX_LOGIC_OP"},
    {GL_LIGHT0, "GL_LIGHT0"},
    {GL_LIGHT1, "GL_LIGHT1"},
    {GL_LIGHT2, "GL_LIGHT2"},
    {GL_LIGHT3, "GL_LIGHT3"},
    {GL_LIGHT4, "GL_LIGHT4"},
    {GL_LIGHT5, "GL_LIGHT5"},
    {GL_LIGHT6, "GL_LIGHT6"},
    {GL_LIGHT7, "GL_LIGHT7"},
    {GL_LIGHTING, "GL_LIGHTING"},
    {GL_LINE_SMOOTH, "GL_LINE_SMOOTH"},
    {GL_LINE_STIPPLE, "GL_LINE_STIPPLE"},
    {GL_NORMALIZE, "GL_NORMALIZE"},
    {GL_POINT_SMOOTH, "GL_POINT_SMOOTH"},
    {GL_POLYGON_OFFSET_FILL, "GL_POLYGON_OFFSET_FILL"},
    {GL_POLYGON_OFFSET_LINE, "GL_POLYGON_OFFSET_LINE"},
    {GL_POLYGON_OFFSET_POINT, "GL_POLYGON_OFFSET_POINT"},
    {GL_POLYGON_SMOOTH, "GL_POLYGON_SMOOTH"},
    {GL_POLYGON_STIPPLE, "GL_POLYGON_STIPPLE"},
    {GL_SCISSOR_TEST, "GL_SCISSOR_TEST"},
    {GL_STENCIL_TEST, "GL_STENCIL_TEST"},
    {GL_TEXTURE_1D, "GL_TEXTURE_1D"},
    {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_TEXTURE_GEN_Q, "GL_TEXTURE_GEN_Q"},
    {GL_TEXTURE_GEN_R, "GL_TEXTURE_GEN_R"},
    {GL_TEXTURE_GEN_S, "GL_TEXTURE_GEN_S"},
    {GL_TEXTURE_GEN_T, "GL_TEXTURE_GEN_T"},
};

// The other values the report names.
constexpr GlName GL_STATE_NAMES[] = {
    {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
    {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW"},
    {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW"},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
    {GL_MODELVIEW, "GL_MODELVIEW"},
    {GL_PROJECTION, "GL_PROJECTION"},
    {GL_TEXTURE, "GL_TEXTURE"},
    {GL_SMOOTH, "GL_SMOOTH"},
    {GL_FLAT, "GL_FLAT"},
    {GL_NEVER, "GL_NEVER"},
    {GL_LESS, "GL_LESS"},
    {GL_EQUAL, "GL_EQUAL"},
    {GL_LEQUAL, "GL_LEQUAL"},
    {GL_GREATER, "GL_GREATER"},
    {GL_NOTEQUAL, "GL_NOTEQUAL"},
    {GL_GEQUAL, "GL_GEQUAL"},
    {GL_ALWAYS, "GL_ALWAYS"},
    {GL_NICEST, "GL_NICEST"},
    {GL_FASTEST, "GL_FASTEST"},
    {GL_DONT_CARE, "GL_DONT_CARE"},
};

inline std::string gl_state_name(GLenum value) {
    for (const GlName& known : GL_STATE_NAMES) {
        if (known.value == value) {
            return known.name;
        }
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", value);
    return hex;
}

inline std::string gl_state_numbers(const char* name, const GLfloat* values, int count) {
    std::string line = name;
    for (int i = 0; i < count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, " %.9g", values[i]);
        line += number;
    }
    return line;
}

inline std::string gl_state_enum(const char* name, GLenum pname) {
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return std::string(name) + " " + gl_state_name(static_cast<GLenum>(value));
}

inline std::string gl_state_integer(const char* name, GLenum pname) {
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return std::string(name) + " " + std::to_string(value);
}

// The report's lines for the state as it stands. Reading the errors first
// clears them, so that the readings after them raise none of their own.
inline std::vector<std::string> gl_state_lines() {
    std::vector<std::string> lines;
    std::string errors = "gl_errors";
    // Each error flag is raised at most once; eight readings drain them all.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        errors += " " + gl_state_name(error);
    }
    lines.push_back(errors == "gl_errors" ? "gl_errors none" : errors);
    // Between glBegin and glEnd OpenGL refuses every query and leaves its
    // answer unwritten: a glBegin is still open.
    GLint mode = -1;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    if (mode == -1) {
        lines.push_back("inside_begin 1");
        return lines;
    }
    lines.push_back("matrix_mode " + gl_state_name(static_cast<GLenum>(mode)));
    lines.push_back(gl_state_integer("modelview_depth", GL_MODELVIEW_STACK_DEPTH));
    lines.push_back(gl_state_integer("projection_depth", GL_PROJECTION_STACK_DEPTH));
    GLfloat values[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, values);
    lines.push_back(gl_state_numbers("modelview", values, 16));
    glGetFloatv(GL_PROJECTION_MATRIX, values);
    lines.push_back(gl_state_numbers("projection", values, 16));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    lines.push_back("viewport " + std::to_string(viewport[0]) + " " + std::to_string(viewport[1]) +
                    " " + std::to_string(viewport[2]) + " " + std::to_string(viewport[3]));
    std::string enabled = "enabled";
    for (const GlName& capability : GL_CAPABILITIES) {
        if (glIsEnabled(capability.value) == GL_TRUE) {
            enabled += std::string(" ") + capability.name;
        }
    }
    lines.push_back(enabled);
    lines.push_back(gl_state_enum("shade_model", GL_SHADE_MODEL));
    lines.push_back(gl_state_enum("depth_func", GL_DEPTH_FUNC));
    glGetFloatv(GL_COLOR_CLEAR_VALUE, values);
    lines.push_back(gl_state_numbers("clear_color", values, 4));
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, values);
    lines.push_back(gl_state_numbers("clear_depth", values, 1));
    lines.push_back(gl_state_enum("perspective_hint", GL_PERSPECTIVE_CORRECTION_HINT));
    return lines;
}
