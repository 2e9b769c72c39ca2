// Recording stand-ins for the OpenGL 1.1 and GLU calls of the frame and the
// scenes.
#include <GL/gl.h>
#include <GL/glu.h>

#include "recording.h"

// Defines OpenGL and GLU functions under their real names, so that code linked with them draws
// nothing and leaves a record of its calls instead. Each one passes its name and its arguments, in
// parameter order, to record_call, with numbers going through arg and enums or bit masks through
// hex. Nothing is checked and no OpenGL state is kept here, so a glEnd without a glBegin is
// recorded like any other call.
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record_call("glViewport", {arg(x), arg(y), arg(width), arg(height)});
}

void glMatrixMode(GLenum mode) {
    record_call("glMatrixMode", {hex(mode)});
}

void glLoadIdentity() {
    record_call("glLoadIdentity", {});
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble z_near, GLdouble z_far) {
    record_call("gluPerspective", {arg(fovy), arg(aspect), arg(z_near), arg(z_far)});
}

void glShadeModel(GLenum mode) {
    record_call("glShadeModel", {hex(mode)});
}

// Values are recorded as passed, where real OpenGL would clamp them to 0 to 1.
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    record_call("glClearColor", {arg(red), arg(green), arg(blue), arg(alpha)});
}

void glClearDepth(GLclampd depth) {
    record_call("glClearDepth", {arg(depth)});
}

void glEnable(GLenum capability) {
    record_call("glEnable", {hex(capability)});
}

void glDepthFunc(GLenum function) {
    record_call("glDepthFunc", {hex(function)});
}

void glHint(GLenum target, GLenum mode) {
    record_call("glHint", {hex(target), hex(mode)});
}

// The mask arrives as one number, so the order in which the caller joined the bits is lost.
void glClear(GLbitfield mask) {
    record_call("glClear", {hex(mask)});
}

void glFlush() {
    record_call("glFlush", {});
}

void glPushMatrix() {
    record_call("glPushMatrix", {});
}

void glPopMatrix() {
    record_call("glPopMatrix", {});
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    record_call("glTranslatef", {arg(x), arg(y), arg(z)});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    record_call("glScalef", {arg(x), arg(y), arg(z)});
}

// The axis is recorded unnormalised; the replay in modelview.cpp divides it by its length.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    record_call("glRotatef", {arg(angle), arg(x), arg(y), arg(z)});
}

void glBegin(GLenum mode) {
    record_call("glBegin", {hex(mode)});
}

void glEnd() {
    record_call("glEnd", {});
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    record_call("glColor3f", {arg(red), arg(green), arg(blue)});
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record_call("glVertex3f", {arg(x), arg(y), arg(z)});
}
