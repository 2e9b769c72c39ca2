// The spinning placement: the frame counter and the bracket around a model.
#include "spin.h"

#include <GL/gl.h>

int32_t spin_counter = 0;

// Runs once per frame before the model: T * S * Rx * Ry * Rz.
void begin_spin(const SpinPlacement& placement) {
    // Round to nearest, ties to even (the mode init_fpu sets): beyond 2^24
    // not every count has a float of its own.
    const float angle = static_cast<float>(spin_counter);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(placement.x, placement.y, placement.z);
    glScalef(placement.scale, placement.scale, placement.scale);
    glRotatef(angle, 1.0f, 0.0f, 0.0f);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
}

// Runs once per frame after the model.
void end_spin() {
    glPopMatrix();
    // Counted in unsigned arithmetic so that 2^31 - 1 wraps to -2^31 without
    // signed overflow; the conversion back is modular.
    spin_counter = static_cast<int32_t>(static_cast<uint32_t>(spin_counter) + 1u);
}
