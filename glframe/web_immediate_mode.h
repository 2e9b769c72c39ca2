// The web build's amendment to OpenGL's immediate mode, put in front of
// every source of that build (cmake/platform-web.cmake) and of no other.
// Emscripten's emulation of immediate mode loses a colour that is set once
// for several vertices of one batch; here every vertex is given the current
// colour again, so that the scenes can stay as they are on the desktop.
#pragma once

#include <GL/gl.h>

// The colour last set with glColor3f, as OpenGL keeps it, and whether a
// vertex has used it since. The emulation pairs colours and vertices one to
// one, so a vertex gets the colour again only when none came just before it
// in the same batch: a colour set before glBegin is not in the batch.
inline GLfloat web_current_colour[3] = {1.0f, 1.0f, 1.0f};
inline bool web_colour_fresh = false;

// glColor3f, noting the colour.
inline void web_color3f(GLfloat red, GLfloat green, GLfloat blue) {
    web_current_colour[0] = red;
    web_current_colour[1] = green;
    web_current_colour[2] = blue;
    web_colour_fresh = true;
    glColor3f(red, green, blue);
}

// glBegin: the batch it starts holds no colour yet.
inline void web_begin(GLenum mode) {
    web_colour_fresh = false;
    glBegin(mode);
}

// glVertex3f, with the current colour given again if no glColor3f came
// since the last vertex.
inline void web_vertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!web_colour_fresh) {
        glColor3f(web_current_colour[0], web_current_colour[1], web_current_colour[2]);
    }
    web_colour_fresh = false;
    glVertex3f(x, y, z);
}

#define glBegin web_begin
#define glColor3f web_color3f
#define glVertex3f web_vertex3f
