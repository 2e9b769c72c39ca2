// Probes of gl_rotating_cube's pictures: one face square-on at the quarter
// turns, and between them only the nearer faces, each evenly coloured.
#pragma once

#include "pixels.h"
#include "spin.h"

// Face colours such as 0.7 fall between two 8-bit values. Nothing is
// blended, so every pixel is black or within this of one face's colour.
constexpr int FACE_TOLERANCE = 1;

// Frames 0 and 180 show the red face square-on, 90 and 270 the green one.
void expect_cube_square_on(const Image& picture, int frame);

// At any frame only the faces that look towards the eye show, each in its
// own colour; `frame` must show at least two of them. The cube is where
// `placement` puts it, gl_rotating_cube's place unless another is given.
void expect_cube_near_faces(const Image& picture, int frame,
                            const SpinPlacement& placement = {0.0f, 0.0f, -10.0f, 1.0f});
