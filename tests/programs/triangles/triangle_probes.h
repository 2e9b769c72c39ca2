// Probes of a smoothly shaded triangle: its colours inside, black outside.
#pragma once

#include <vector>

#include "pixels.h"
#include "scene_geometry.h"

// Smooth shading is interpolated per pixel and rounded to 8 bits.
constexpr int SHADING_TOLERANCE = 3;
// The background is cleared to exact black.
constexpr int ALLOWABLE_ERROR_BACKGROUND = 0;

// A point inside, given by its barycentric weights, with what it shows.
struct InsideProbe {
    const char* name;
    Vec3 weights;
};

// Expects each inside probe to show the shaded colour at its pixel and each
// outside point (window pixels) to show black.
void expect_shaded_triangle(const Image& picture, const ShadedTriangle& triangle,
                            const std::vector<InsideProbe>& inside,
                            const std::vector<WindowPoint>& outside);

// The red, green and blue corners' probes: near each corner and at the
// centroid, where all three blend evenly.
extern const std::vector<InsideProbe> CORNER_AND_CENTROID_PROBES;

// gl_triangles' picture, which is the same in every frame.
void expect_triangles_picture(const Image& picture);
