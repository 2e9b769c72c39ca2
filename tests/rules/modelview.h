// The modelview matrix as a scene's recorded calls leave it: each call that
// changes the current matrix or its stack, read back from its recorded line
// ("glTranslatef(0, 0, -10)"), applied as OpenGL 1.1 applies it.
#pragma once

#include <array>
#include <string>
#include <vector>

// A 4x4 matrix in OpenGL's order: column by column.
using Matrix = std::array<double, 16>;

Matrix identity_matrix();

// The current matrix and the copies below it, as glPushMatrix saved them.
struct MatrixStack {
    std::vector<Matrix> saved;
    Matrix current = identity_matrix();
};

// Applies one recorded call to `stack`: true where the call changes the
// current matrix (glLoadIdentity, glTranslatef, glRotatef, ...,
// glPopMatrix), false for any other call, which leaves it as it was. A
// glPopMatrix with nothing saved changes nothing.
bool apply_matrix_call(const std::string& call, MatrixStack& stack);

// The largest difference between two matrices' elements.
double matrix_difference(const Matrix& a, const Matrix& b);

// The matrix as four rows of numbers, "[1 0 0 0] [0 1 0 0] ...".
std::string matrix_rows(const Matrix& m);
