// Probes of the exercise answers' pictures.
#include "answer_probes.h"

#include <algorithm>
#include <cmath>

#include "display.h"
#include "gl_readback.h"
#include "triangle_probes.h"

namespace {

// The upper limits are exclusive: in a window 640 wide, x = 639.9 still lies in the last column,
// while 640 is already outside.
bool in_window(const Image& picture, const WindowPoint& p) {
    return p.x >= 0 && p.y >= 0 && p.x < picture.width && p.y < picture.height;
}

}  // namespace

void expect_rgb_triangle(const Image& picture, const std::array<Vec3, 3>& eye_corners) {
    // The colours go by position: the first corner passed in is red, the second green and the
    // third blue, so callers must keep that order.
    ShadedTriangle triangle = {{}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int i = 0; i < 3; ++i) {
        triangle.corners[i] = project(eye_corners[i]);
    }
    const WindowPoint centroid = blend_point(triangle, {1.0 / 3, 1.0 / 3, 1.0 / 3});
    std::vector<InsideProbe> inside;
    for (const InsideProbe& probe : CORNER_AND_CENTROID_PROBES) {
        // A probe that falls outside the window has no pixel to read, so it is dropped; the count
        // below keeps a mostly hidden triangle from passing on too few probes.
        if (in_window(picture, blend_point(triangle, probe.weights))) {
            inside.push_back(probe);
        }
    }
    EXPECT_GE(inside.size(), 3u) << "too little of the triangle is in the window to probe";
    // Four pixels beyond each corner, away from the centroid.
    std::vector<WindowPoint> outside;
    // The limits start at the opposite sides of the window, so that the first corner inside it
    // replaces all four.
    double left = picture.width, right = -1, bottom = picture.height, top = -1;
    for (const WindowPoint& corner : triangle.corners) {
        const double dx = corner.x - centroid.x, dy = corner.y - centroid.y;
        // Dividing by the length makes the step 4 pixels in any direction: an offset of (3, 4) has
        // length 5 and moves the point by (2.4, 3.2). No corner may coincide with the centroid, or
        // the length would be 0.
        const double length = std::hypot(dx, dy);
        const WindowPoint beyond = {corner.x + 4 * dx / length, corner.y + 4 * dy / length};
        if (in_window(picture, beyond)) {
            outside.push_back(beyond);
        }
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    expect_shaded_triangle(picture, triangle, inside, outside);
    // Nothing is lit beyond a corner, and the lit pixels reach to within a
    // few of each: a sharp corner's tip is too thin to cover a pixel centre.
    const Box box = lit_box(picture);
    // The sign `outwards` lets one test serve all four edges. With a left corner at 100 and -1,
    // lit edges from 99 to 104 pass; with a right corner at 200 and 1, those from 196 to 201 do.
    const auto expect_edge = [](const char* edge, double lit, double corner, double outwards) {
        EXPECT_TRUE((lit - corner) * outwards <= 1 && (corner - lit) * outwards <= 4)
            << "the lit pixels' " << edge << " edge is at " << lit << ", the corners' at "
            << corner;
    };
    // A corner beyond the window cannot be lit, so the limit is moved to the outermost pixel
    // column or row before comparing.
    expect_edge("left", box.left, std::max(left, 0.0), -1);
    expect_edge("right", box.right, std::min(right, picture.width - 1.0), 1);
    expect_edge("lower", box.bottom, std::max(bottom, 0.0), -1);
    expect_edge("upper", box.top, std::min(top, picture.height - 1.0), 1);
}

// The corners must come lower left first; swapped, no pixel would count as inside and the colour
// would go unchecked.
void expect_rectangle(const Image& picture, const Vec3& lower_left, const Vec3& upper_right,
                      const Vec3& colour) {
    const WindowPoint from = project(lower_left);
    const WindowPoint to = project(upper_right);
    const Rgb expected = to_rgb(colour);
    int wrong_inside = 0, lit_outside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            // Pixels within 2 of an edge count as neither inside nor outside, which leaves room
            // for rasterisation there. With the left edge at 254, column 251 is outside, column
            // 256 may be inside, and 252 to 255 are not judged.
            const bool inside =
                cx > from.x + 2 && cx < to.x - 2 && cy > from.y + 2 && cy < to.y - 2;
            const bool outside =
                cx < from.x - 2 || cx > to.x + 2 || cy < from.y - 2 || cy > to.y + 2;
            if (inside && !colours_near(picture.at(x, y), expected, 1)) {
                ++wrong_inside;
                if (wrong_inside == 1) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y
                                  << ") inside the rectangle: expected " << describe(expected)
                                  << ", saw " << describe(picture.at(x, y));
                }
            }
            if (outside && !colours_near(picture.at(x, y), {0, 0, 0}, 0)) {
                ++lit_outside;
                if (lit_outside == 1) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y
                                  << ") outside the rectangle: expected black, saw "
                                  << describe(picture.at(x, y));
                }
            }
        }
    }
    EXPECT_EQ(wrong_inside, 0) << "pixels inside the rectangle without its colour";
    EXPECT_EQ(lit_outside, 0) << "lit pixels outside the rectangle";
}

// Positive angles turn counter-clockwise as seen from the eye: (0, 2, 0) turned by 90 degrees
// becomes (-2, 0, 0), up to rounding.
Vec3 turned_about_z(const Vec3& p, double degrees) {
    const double a = degrees * std::acos(-1.0) / 180.0;
    return {p[0] * std::cos(a) - p[1] * std::sin(a), p[0] * std::sin(a) + p[1] * std::cos(a), p[2]};
}

// The statics persist between calls, so the display is set up once per process and frames can only
// be asked for in rising order. After frame 0, a request for 60 draws and swaps frames 1 to 59
// first.
Image picture_of_frame(void (*draw)(), int frame) {
    static bool ready = false;
    static int drawn = 0;
    if (!ready) {
        init_display("Exercise answer picture test", &screen);
        ready = true;
    }
    EXPECT_LE(drawn, frame) << "frame " << frame << " was asked for after frame " << drawn - 1;
    for (; drawn < frame; ++drawn) {
        draw();
        SDL_GL_SwapBuffers();
    }
    // The requested frame is not swapped before reading, since a swap leaves the back buffer's
    // contents undefined.
    draw();
    ++drawn;
    return read_back_buffer();
}
