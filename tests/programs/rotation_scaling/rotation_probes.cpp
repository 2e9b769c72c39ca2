// Probes of gl_rotation_scaling's pictures.
#include "rotation_probes.h"

#include <utility>

#include "triangle_probes.h"

// Compares pictures of the spinning triangle with computed geometry for the unrotated frame, and
// with each other for the repeat after a full turn. The first probe projects the three placed
// corners at angle 0 and derives from them the points that must be coloured, the points just
// outside, and the box of lit pixels. The second needs no geometry, only four pictures taken from
// one run of the scene.
void expect_rotation_first_frame(const Image& picture, const SpinPlacement& placement) {
    const Vec3 offset = {placement.x, placement.y, placement.z};
    const double scale = placement.scale;
    const ShadedTriangle triangle = {
        {project(spin_placed({0, -1, 0}, offset, scale, 0)),
         project(spin_placed({-1, 0, 0}, offset, scale, 0)),
         project(spin_placed({1, 1, 0}, offset, scale, 0))},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    const WindowPoint red = triangle.corners[0];
    const WindowPoint green = triangle.corners[1];
    const WindowPoint blue = triangle.corners[2];
    EXPECT_LT(red.y, 0) << "the red tip lies below the window";

    // Where the line from the red tip to the centroid crosses the bottom row,
    // the triangle goes on beyond the window's edge.
    const double t = (0.5 - red.y) / (blend_point(triangle, {1.0 / 3, 1.0 / 3, 1.0 / 3}).y - red.y);
    // Weights at the fraction t of the way from the red tip to the centroid: t = 0 gives 1, 0, 0
    // and t = 1 gives a third each. They add up to 1 for any t.
    const double w_red = 1 - t * 2 / 3;
    const double w_other = t / 3;
    expect_shaded_triangle(picture, triangle,
                           {{"near the green corner", {0.1, 0.8, 0.1}},
                            {"near the blue corner", {0.1, 0.1, 0.8}},
                            {"at the centroid", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
                            {"on the bottom row", {w_red, w_other, w_other}}},
                           {{green.x - 4, green.y},
                            {blue.x + 4, blue.y},
                            {blue.x, blue.y + 4},
                            {(green.x + blue.x) / 2 - 3, (green.y + blue.y) / 2 + 3},
                            {5, 5},
                            {635, 475}});
    const Box box = lit_box(picture);
    // The red tip is below the window, so the lit box is cut at row 0; its other three sides still
    // follow from the green and blue corners.
    EXPECT_EQ(box.bottom, 0);
    EXPECT_NEAR(box.left, green.x, 2);
    EXPECT_NEAR(box.right, blue.x, 2);
    EXPECT_NEAR(box.top, blue.y, 2);
}

void expect_turn_repeats(const Image& frame0, const Image& frame1, const Image& frame360,
                         const Image& frame361) {
    const std::pair<const Image*, const Image*> repeats[] = {{&frame0, &frame360},
                                                             {&frame1, &frame361}};
    for (const auto& [early, late] : repeats) {
        SCOPED_TRACE(early == &frame0 ? "frame 360 against frame 0" : "frame 361 against frame 1");
        EXPECT_LE(differing_pixels(*early, *late, REPEAT_TOLERANCE), REPEAT_EDGE_PIXELS)
            << images_near(*early, *late, REPEAT_TOLERANCE).message();
    }
    // Guards the comparisons above: a scene that never turned would pass them both.
    EXPECT_GT(differing_pixels(frame0, frame1, REPEAT_TOLERANCE), REPEAT_EDGE_PIXELS)
        << "frames 0 and 1 must differ, or the comparison proves nothing";
}
