// The current matrix, replayed from recorded calls.
#include "modelview.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Replays the text of recorded calls on a matrix and its saved copies, so that the modelview
// matrix is known without asking OpenGL. apply_matrix_call splits off the name, handles push and
// pop on the stack, and otherwise reads the numbers and loads or multiplies the current matrix.
// Matrices are stored column by column, with an element at column * 4 + row. Calls must come in
// order, since each works on the result of the one before.
constexpr std::string_view MATRIX_CALLS[] = {
    "glLoadIdentity", "glLoadMatrixf", "glLoadMatrixd", "glMultMatrixf", "glMultMatrixd",
    "glTranslatef",   "glTranslated",  "glRotatef",     "glRotated",     "glScalef",
    "glScaled",       "gluLookAt",     "glPopMatrix",
};

// Whether call `name` changes the current matrix.
bool changes_matrix(const std::string& name) {
    for (const std::string_view call : MATRIX_CALLS) {
        if (name == call) {
            return true;
        }
    }
    return false;
}

// The numbers of a recorded call's arguments, in order, those of a vector
// ("{1, 0, 0, 1}") included; names (GL_TRUE) are skipped.
std::vector<double> numbers_of(const std::string& call) {
    std::vector<double> values;
    const char* at = call.c_str() + call.find('(') + 1;
    while (*at != '\0') {
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        // When strtod reads nothing, end stays at the start, and one character is skipped before
        // the next try.
        if (end != at) {
            values.push_back(value);
            at = end;
        } else {
            ++at;
        }
    }
    return values;
}

// The result is built in a separate matrix, so a caller may assign it to one of the operands.
// Applied to a vertex, b acts first and then a.
Matrix product(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
    return out;
}

// The matrix of a call that multiplies the current one; false for a call
// that does not.
bool factor_of(std::string_view name, const std::vector<double>& v, Matrix& m) {
    constexpr double PI = 3.14159265358979323846;
    m = identity_matrix();
    // A count of numbers that does not fit the call falls through to the final else, and the
    // caller then leaves its matrix unchanged.
    if ((name == "glTranslatef" || name == "glTranslated") && v.size() == 3) {
        m[12] = v[0];
        m[13] = v[1];
        m[14] = v[2];
    } else if ((name == "glScalef" || name == "glScaled") && v.size() == 3) {
        m[0] = v[0];
        m[5] = v[1];
        m[10] = v[2];
    } else if ((name == "glRotatef" || name == "glRotated") && v.size() == 4) {
        const double length = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
        // A zero axis has no direction to divide by, so the factor stays the identity.
        if (length == 0) {
            return true;
        }
        const double x = v[1] / length, y = v[2] / length, z = v[3] / length;
        const double c = std::cos(v[0] * PI / 180), s = std::sin(v[0] * PI / 180), t = 1 - c;
        // Each group of four is a column. For 90 degrees about z, c is 0 and s is 1, so the first
        // column is 0, 1, 0: the x axis turns onto y.
        m = {x * x * t + c,
             y * x * t + z * s,
             x * z * t - y * s,
             0,
             x * y * t - z * s,
             y * y * t + c,
             y * z * t + x * s,
             0,
             x * z * t + y * s,
             y * z * t - x * s,
             z * z * t + c,
             0,
             0,
             0,
             0,
             1};
    } else if ((name == "glMultMatrixf" || name == "glMultMatrixd") && v.size() == 16) {
        std::copy(v.begin(), v.end(), m.begin());
    } else if (name == "gluLookAt" && v.size() == 9) {
        // f points from the eye to the centre. The two must differ, and up must not be parallel to
        // f, or a length below is zero.
        double f[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (double& e : f) {
            e /= fl;
        }
        const double up[3] = {v[6], v[7], v[8]};
        double s[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2],
                       f[0] * up[1] - f[1] * up[0]};
        const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        for (double& e : s) {
            e /= sl;
        }
        const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                             s[0] * f[1] - s[1] * f[0]};
        // The side, up and backward directions become the rows; f is negated because the eye looks
        // down -z.
        m = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
        Matrix move = identity_matrix();
        move[12] = -v[0];
        move[13] = -v[1];
        move[14] = -v[2];
        // The move is the right-hand factor, so it brings the eye to the origin before the turn.
        // An eye at (0, 0, 10) looking at the origin with y up gives no turn and -10 at index 14.
        m = product(m, move);
    } else {
        return false;
    }
    return true;
}

}  // namespace

Matrix identity_matrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Returns whether the call is one that sets the current matrix, even if the values come out the
// same. A push returns false, as it only saves a copy.
bool apply_matrix_call(const std::string& call, MatrixStack& stack) {
    const std::string name = call.substr(0, call.find('('));
    if (name == "glPushMatrix") {
        stack.saved.push_back(stack.current);
        return false;
    }
    if (name == "glPopMatrix") {
        // A pop with nothing saved leaves the matrix alone, as OpenGL does on stack underflow.
        if (stack.saved.empty()) {
            return false;
        }
        stack.current = stack.saved.back();
        stack.saved.pop_back();
        return true;
    }
    if (!changes_matrix(name)) {
        return false;
    }
    const std::vector<double> values = numbers_of(call);
    if (name == "glLoadIdentity") {
        stack.current = identity_matrix();
    } else if ((name == "glLoadMatrixf" || name == "glLoadMatrixd") && values.size() == 16) {
        std::copy(values.begin(), values.end(), stack.current.begin());
    } else {
        Matrix factor;
        if (factor_of(name, values, factor)) {
            // The new factor goes on the right, as in OpenGL: glTranslatef followed by glRotatef
            // turns the model about its own origin and then moves it.
            stack.current = product(stack.current, factor);
        }
    }
    return true;
}

// The largest gap between matching elements, so one limit on the result bounds all sixteen.
double matrix_difference(const Matrix& a, const Matrix& b) {
    double most = 0;
    for (int i = 0; i < 16; ++i) {
        most = std::fmax(most, std::fabs(a[i] - b[i]));
    }
    return most;
}

std::string matrix_rows(const Matrix& m) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += row == 0 ? "[" : " [";
        for (int column = 0; column < 4; ++column) {
            // Six significant digits need at most 13 characters, as in -1.23457e-308, so the space
            // and the terminator fit too.
            char number[32];
            // Tiny rounding leftovers (cos 90 degrees) show as 0.
            const double value = std::fabs(m[column * 4 + row]) < 5e-7 ? 0 : m[column * 4 + row];
            std::snprintf(number, sizeof number, "%s%.6g", column == 0 ? "" : " ", value);
            text += number;
        }
        text += "]";
    }
    return text;
}
