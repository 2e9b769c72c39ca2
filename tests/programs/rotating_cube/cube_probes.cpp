// Probes of gl_rotating_cube's pictures.
#include "cube_probes.h"

#include <cmath>

#include "display.h"
#include "scene_geometry.h"

namespace {

struct CubeFace {
    const char* name;
    Vec3 normal;
    Vec3 colour;
};

const CubeFace FACES[] = {
    {"red (z = +1)", {0, 0, 1}, {1, 0, 0}},
    {"purple (z = -1)", {0, 0, -1}, {0.7, 0, 0.5}},
    {"green-cyan (y = +1)", {0, 1, 0}, {0, 1, 0.7}},
    {"blue (y = -1)", {0, -1, 0}, {0, 0, 1}},
    {"green (x = +1)", {1, 0, 0}, {0, 1, 0}},
    {"light cyan (x = -1)", {-1, 0, 0}, {0.9, 1, 1}},
};
constexpr int RED_FACE = 0;
constexpr int GREEN_FACE = 4;
// Along an edge that a face looking away shares with a near one, both have
// the same depth, and GL_LEQUAL lets the one drawn later win a pixel or two.
// Without the depth test a face looking away shows hundreds.
constexpr int EDGE_TIE_PIXELS = 4;

// Whether the face looks towards the eye at `angle`.
bool faces_the_eye(const CubeFace& face, double angle, const SpinPlacement& placement) {
    const Vec3 offset = {placement.x, placement.y, placement.z};
    const Vec3 centre = spin_placed(face.normal, offset, placement.scale, angle);
    const Vec3 origin = spin_placed({0, 0, 0}, offset, placement.scale, angle);
    double towards_eye = 0;
    for (int i = 0; i < 3; ++i) {
        towards_eye += (centre[i] - origin[i]) * -centre[i];
    }
    return towards_eye > 1e-9;
}

}  // namespace

// Another order of the three turns shows another face at 90.
void expect_cube_square_on(const Image& picture, int frame) {
    const CubeFace& face = FACES[frame % 180 == 0 ? RED_FACE : GREEN_FACE];
    SCOPED_TRACE(testing::Message() << "frame " << frame << ": " << face.name);
    // The near face lies at z = -9: one unit spans this many pixels there.
    const WindowPoint corner = project({1, 1, -9});
    const double half = corner.x - VIDEO_WIDTH / 2.0;
    EXPECT_NEAR(half, pixels_per_unit(9), 0.01);
    const Rgb colour = to_rgb(face.colour);
    const Rgb black{0, 0, 0};
    for (const double dx : {-1.0, 0.0, 1.0}) {
        for (const double dy : {-1.0, 0.0, 1.0}) {
            const int x = static_cast<int>(std::floor(VIDEO_WIDTH / 2.0 + dx * (half - 3)));
            const int y = static_cast<int>(std::floor(VIDEO_HEIGHT / 2.0 + dy * (half - 3)));
            EXPECT_TRUE(pixel_near(picture, x, y, colour, FACE_TOLERANCE));
            if (dx != 0 || dy != 0) {
                const int ox = static_cast<int>(std::floor(VIDEO_WIDTH / 2.0 + dx * (half + 3)));
                const int oy = static_cast<int>(std::floor(VIDEO_HEIGHT / 2.0 + dy * (half + 3)));
                EXPECT_TRUE(pixel_near(picture, ox, oy, black, 0));
            }
        }
    }
    int other = 0;
    for (const Rgb& p : picture.pixels) {
        if (!colours_near(p, colour, FACE_TOLERANCE) && !colours_near(p, black, 0)) {
            ++other;
        }
    }
    EXPECT_EQ(other, 0) << "pixels of neither the face's colour nor black";
    const Box box = lit_box(picture);
    EXPECT_NEAR(box.right - box.left + 1, 2 * half, 2);
    EXPECT_NEAR(box.top - box.bottom + 1, 2 * half, 2);
}

// A far face showing through would bring a colour of a face that looks away.
void expect_cube_near_faces(const Image& picture, int frame, const SpinPlacement& placement) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    int counts[6] = {};
    int strays = 0;
    for (const Rgb& p : picture.pixels) {
        if (colours_near(p, {0, 0, 0}, 0)) {
            continue;
        }
        bool matched = false;
        for (int f = 0; f < 6 && !matched; ++f) {
            if (colours_near(p, to_rgb(FACES[f].colour), FACE_TOLERANCE)) {
                ++counts[f];
                matched = true;
            }
        }
        strays += matched ? 0 : 1;
    }
    EXPECT_EQ(strays, 0) << "pixels of no face's colour";
    int visible = 0;
    for (int f = 0; f < 6; ++f) {
        if (faces_the_eye(FACES[f], frame, placement)) {
            ++visible;
            // 200 pixels at least at model size, fewer in proportion to the
            // area at another.
            EXPECT_GT(counts[f], 200 * placement.scale * placement.scale)
                << FACES[f].name << " looks towards the eye";
        } else {
            EXPECT_LE(counts[f], EDGE_TIE_PIXELS)
                << FACES[f].name << " looks away and must be hidden";
        }
    }
    EXPECT_GE(visible, 2) << "the angle shows too little to prove the depth test";
}
