// Probes of the exercise answers' pictures, worked out from where the
// projection puts their models: shaded triangles and evenly coloured
// rectangles, each probed inside, just outside, and for nothing lit beyond.
#pragma once

#include <array>

#include "pixels.h"
#include "scene_geometry.h"

// Expects the walk-through's red, green and blue triangle with these
// eye-space corners (red, green, blue, in that order): the shaded colours
// near each corner and at the centroid, black a few pixels beyond each corner
// that the window shows, and no lit pixel outside the corners' box.
void expect_rgb_triangle(const Image& picture, const std::array<Vec3, 3>& eye_corners);

// Expects one evenly coloured rectangle that faces the eye, from eye-space
// corner `lower_left` to `upper_right` (at one depth), cut by the window's
// edges: its colour at every pixel more than two inside its edges, black at
// every pixel more than two outside them.
void expect_rectangle(const Image& picture, const Vec3& lower_left, const Vec3& upper_right,
                      const Vec3& colour);

// Point `p` turned by `degrees` about the z axis, counter-clockwise as seen
// from the positive z side, as glRotatef(degrees, 0, 0, 1) turns it.
Vec3 turned_about_z(const Vec3& p, double degrees);

// Opens the window (once), runs the scene `draw` on to frame `frame`
// (counted from 0), with a buffer swap between frames, and reads back that
// frame as drawn. A scene counts its own frames, so the frames asked for
// must come in increasing order.
Image picture_of_frame(void (*draw)(), int frame);
