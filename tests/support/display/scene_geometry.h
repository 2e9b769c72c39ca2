// Where the scenes' points land in the window, worked out from the fixed
// projection (the vertical field of view over the window's viewport) rather
// than from any picture, and what smooth shading gives between three corners.
#pragma once

#include <array>

#include "pixels.h"

using Vec3 = std::array<double, 3>;

// A point in window pixels, counted from the lower-left corner.
struct WindowPoint {
    double x;
    double y;
};

// Where the eye-space point `eye` (z < 0) lands in the window.
WindowPoint project(const Vec3& eye);

// How many pixels one unit spans, across or up, at `distance` units in front
// of the eye: the window's height over the height the field of view takes
// in at that distance (the same across, the pixels being square, which the
// picture tests check of project()).
double pixels_per_unit(double distance);

// The eye-space position of model point `model` under the spinning placement
// at `angle` degrees: translate, scale, then rotate about X, Y and Z.
Vec3 spin_placed(const Vec3& model, const Vec3& offset, double scale, double angle);

// A triangle on the screen with one colour (0 to 1 per channel) per corner.
struct ShadedTriangle {
    WindowPoint corners[3];
    Vec3 colours[3];
};

// The point with barycentric weights `w` of the triangle.
WindowPoint blend_point(const ShadedTriangle& triangle, const Vec3& w);

// An OpenGL colour (0 to 1 per channel) as the 8-bit pixel it becomes.
Rgb to_rgb(const Vec3& colour);

// The colour that smooth shading gives the centre of pixel (x, y), from the
// pixel centre's barycentric weights.
Rgb shaded_colour(const ShadedTriangle& triangle, int x, int y);

// The smallest box around the pixels that are not black.
struct Box {
    int left, bottom, right, top;  // inclusive
};
Box lit_box(const Image& image);
