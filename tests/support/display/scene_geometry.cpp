// Projection, placement and shading arithmetic for the picture tests.
#include "scene_geometry.h"

#include <algorithm>
#include <cmath>

#include "display.h"

namespace {

// The frame's projection and window.
constexpr double FOVY_DEGREES = PROJECTION_FOVY;
constexpr double ASPECT = PROJECTION_ASPECT;
constexpr double WIDTH = VIDEO_WIDTH;
constexpr double HEIGHT = VIDEO_HEIGHT;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// Turns counter-clockwise about axis 0, 1 or 2 (X, Y, Z). The other two axes are taken in cyclic
// order, which keeps the sense of the turn alike for all three: about Z by 90 degrees, a is 0 and
// b is 1, and (1, 0, 0) becomes (0, 1, 0).
Vec3 rotate(const Vec3& v, int axis, double degrees) {
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    Vec3 r = v;
    r[a] = c * v[a] - s * v[b];
    r[b] = s * v[a] + c * v[b];
    return r;
}

// Twice the signed area of the triangle a, b, (x, y): positive when the point lies left of the
// line from a to b, 0 when on it.
double edge(const WindowPoint& a, const WindowPoint& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

}  // namespace

WindowPoint project(const Vec3& eye) {
    const double f = 1.0 / std::tan(radians(FOVY_DEGREES / 2.0));
    const double depth = -eye[2];
    // A point straight ahead lands in the middle of the window; one at a height of depth / f lands
    // on its top edge.
    return {WIDTH / 2.0 * (1.0 + f / ASPECT * eye[0] / depth),
            HEIGHT / 2.0 * (1.0 + f * eye[1] / depth)};
}

double pixels_per_unit(double distance) {
    return HEIGHT / (2.0 * distance * std::tan(radians(FOVY_DEGREES / 2.0)));
}

Vec3 spin_placed(const Vec3& model, const Vec3& offset, double scale, double angle) {
    // T * S * Rx * Ry * Rz * v: the Z turn applies first.
    Vec3 v = rotate(rotate(rotate(model, 2, angle), 1, angle), 0, angle);
    // Scaling comes before the offset, so the offset stays in eye units: 2 at scale 0.5 with
    // offset -5 gives -4.
    for (int i = 0; i < 3; ++i) {
        v[i] = v[i] * scale + offset[i];
    }
    return v;
}

WindowPoint blend_point(const ShadedTriangle& triangle, const Vec3& w) {
    WindowPoint p{0, 0};
    for (int i = 0; i < 3; ++i) {
        p.x += w[i] * triangle.corners[i].x;
        p.y += w[i] * triangle.corners[i].y;
    }
    return p;
}

// Rounds to the nearest step without clamping: 0.5 becomes 127.5 and then 128.
Rgb to_rgb(const Vec3& colour) {
    return {static_cast<int>(std::lround(colour[0] * 255)),
            static_cast<int>(std::lround(colour[1] * 255)),
            static_cast<int>(std::lround(colour[2] * 255))};
}

Rgb shaded_colour(const ShadedTriangle& t, int x, int y) {
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    // Each weight is the part of the area facing its corner, so at corner 0 the weights are 1, 0,
    // 0. Dividing by the signed area makes either winding work, but the corners must not lie on
    // one line.
    const double area = edge(t.corners[0], t.corners[1], t.corners[2].x, t.corners[2].y);
    const Vec3 w = {edge(t.corners[1], t.corners[2], cx, cy) / area,
                    edge(t.corners[2], t.corners[0], cx, cy) / area,
                    edge(t.corners[0], t.corners[1], cx, cy) / area};
    Vec3 channel = {0, 0, 0};
    for (int corner = 0; corner < 3; ++corner) {
        for (int c = 0; c < 3; ++c) {
            channel[c] += w[corner] * t.colours[corner][c];
        }
    }
    return to_rgb(channel);
}

Box lit_box(const Image& image) {
    // Starts inside out, so the first lit pixel sets all four sides. A wholly black picture keeps
    // right and top at -1.
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(x, y);
            if (p.r != 0 || p.g != 0 || p.b != 0) {
                box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x),
                       std::max(box.top, y)};
            }
        }
    }
    return box;
}
