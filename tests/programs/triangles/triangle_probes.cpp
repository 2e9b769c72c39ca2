// Probes of the shaded triangles in the pictures.
#include "triangle_probes.h"
#include "display.h"

#include <cmath>

// Checks pictures of a smoothly shaded triangle at chosen pixels: points inside, given as weights
// of the three corners, against the colour computed there, and points outside against black.
// expect_triangles_picture projects the model's corners into the window, checks their spacing,
// then runs the probes and compares the extent of the lit pixels with the corners.
const std::vector<InsideProbe> CORNER_AND_CENTROID_PROBES = {
    {"near the red corner", {0.8, 0.1, 0.1}},
    {"near the green corner", {0.1, 0.8, 0.1}},
    {"near the blue corner", {0.1, 0.1, 0.8}},
    {"at the centroid", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
};

void expect_shaded_triangle(const Image& picture, const ShadedTriangle& triangle,
                            const std::vector<InsideProbe>& inside,
                            const std::vector<WindowPoint>& outside) {
    for (const InsideProbe& probe : inside) {
        const WindowPoint p = blend_point(triangle, probe.weights);
        // The expected colour is worked out for the whole pixel that holds the point, so the same
        // floored x and y go to both sides.
        const int x = static_cast<int>(std::floor(p.x));
        const int y = static_cast<int>(std::floor(p.y));
        EXPECT_TRUE(pixel_near(picture, x, y, shaded_colour(triangle, x, y), SHADING_TOLERANCE))
            << probe.name;
    }
    for (const WindowPoint& p : outside) {
        EXPECT_TRUE(pixel_near(picture, static_cast<int>(p.x), static_cast<int>(p.y), {0, 0, 0},
                               ALLOWABLE_ERROR_BACKGROUND))
            << "outside the triangle";
    }
}

void expect_triangles_picture(const Image& picture) {
    // The model corners ten units in front of the eye.
    const ShadedTriangle triangle = {
        {project({0, -1, -10}), project({-1, 0, -10}), project({1, 0, -10})},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    const WindowPoint red = triangle.corners[0];
    const WindowPoint green = triangle.corners[1];
    const WindowPoint blue = triangle.corners[2];
    // Two units across and one up (about 132 by 66 pixels in a 640x480
    // window), the pixels square.
    EXPECT_NEAR(blue.x - green.x, 2 * pixels_per_unit(10), 0.01);
    EXPECT_NEAR(green.y - red.y, pixels_per_unit(10), 0.01);

    // Window y grows upwards, so red is the lowest corner. The points lie 4 pixels past each
    // corner, 3 above the top edge and 4 sideways from the middle of each slanted edge.
    expect_shaded_triangle(picture, triangle, CORNER_AND_CENTROID_PROBES,
                           {{red.x, red.y - 4},
                            {green.x - 4, green.y - 1},
                            {blue.x + 4, blue.y - 1},
                            {VIDEO_WIDTH / 2, green.y + 3},
                            {(red.x + green.x) / 2 - 4, (red.y + green.y) / 2},
                            {(red.x + blue.x) / 2 + 4, (red.y + blue.y) / 2}});

    // The box covers the whole picture, so it also catches lit pixels that the six outside points
    // miss.
    const Box box = lit_box(picture);
    EXPECT_NEAR(box.left, green.x, 2);
    EXPECT_NEAR(box.right, blue.x, 2);
    EXPECT_NEAR(box.bottom, red.y, 2);
    EXPECT_NEAR(box.top, green.y, 2);
}
