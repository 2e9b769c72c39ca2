// The spinning placement of the animated programs: move, scale and tumble a
// model by one degree per frame.
#pragma once

#include <cstdint>

// Where a model goes in eye space and how much it is scaled.
struct SpinPlacement {
    float x;
    float y;
    float z;
    float scale;
};

// Frames drawn so far, used as the rotation angle in degrees; wraps modulo 2^32.
extern int32_t spin_counter;

// Opens the bracket: saves the modelview matrix and places the model.
void begin_spin(const SpinPlacement& placement);

// Closes the bracket: restores the modelview matrix and counts the frame.
void end_spin();
