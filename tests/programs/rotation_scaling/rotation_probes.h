// Probes of gl_rotation_scaling's pictures: the unrotated first frame, cut
// off by the window's lower edge, and the turn repeating after 360 frames.
#pragma once

#include "pixels.h"
#include "spin.h"

// A full turn of 360 degrees is not exactly the identity in floating point, so
// a pixel's channel may differ in its last bit, and a pixel right on an edge
// may fall on the other side of it.
constexpr int REPEAT_TOLERANCE = 1;
constexpr int REPEAT_EDGE_PIXELS = 8;

// Frame 0: the triangle placed by `placement`, not yet rotated.
void expect_rotation_first_frame(const Image& picture, const SpinPlacement& placement);

// Frames 360 and 361 repeat frames 0 and 1, which differ from each other.
void expect_turn_repeats(const Image& frame0, const Image& frame1, const Image& frame360,
                         const Image& frame361);
