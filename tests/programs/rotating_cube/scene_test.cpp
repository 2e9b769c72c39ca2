// gl_rotating_cube's scene: the calls of the cube and of a frame, and the
// geometry of the faces that the cube's calls draw.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "draw_cube.h"
#include "draw_frame.h"
#include "expect_calls.h"
#include "recording.h"

namespace {

// Checks the cube through a recording of its OpenGL calls as text. The list below is the expected
// batch, used alone for draw_cube and again between the spin's opening calls and glPopMatrix for a
// whole frame. The last test parses the recorded vertices instead and checks their geometry, so a
// wrong corner order fails even if the list has the same mistake. Every test clears the recording
// before it draws, because the calls are compared as a whole. Colours appear as the nearest float:
// 0.7 reads 0.699999988.
const std::vector<std::string> CUBE_CALLS = {
    "glBegin(GL_QUADS)",
    "glColor3f(1, 0, 0)",
    "glVertex3f(-1, -1, 1)",
    "glVertex3f(1, -1, 1)",
    "glVertex3f(1, 1, 1)",
    "glVertex3f(-1, 1, 1)",
    "glColor3f(0.699999988, 0, 0.5)",
    "glVertex3f(-1, -1, -1)",
    "glVertex3f(-1, 1, -1)",
    "glVertex3f(1, 1, -1)",
    "glVertex3f(1, -1, -1)",
    "glColor3f(0, 1, 0.699999988)",
    "glVertex3f(-1, 1, -1)",
    "glVertex3f(-1, 1, 1)",
    "glVertex3f(1, 1, 1)",
    "glVertex3f(1, 1, -1)",
    "glColor3f(0, 0, 1)",
    "glVertex3f(-1, -1, -1)",
    "glVertex3f(1, -1, -1)",
    "glVertex3f(1, -1, 1)",
    "glVertex3f(-1, -1, 1)",
    "glColor3f(0, 1, 0)",
    "glVertex3f(1, -1, -1)",
    "glVertex3f(1, 1, -1)",
    "glVertex3f(1, 1, 1)",
    "glVertex3f(1, -1, 1)",
    "glColor3f(0.899999976, 1, 1)",
    "glVertex3f(-1, -1, -1)",
    "glVertex3f(-1, -1, 1)",
    "glVertex3f(-1, 1, 1)",
    "glVertex3f(-1, 1, -1)",
    "glEnd()",
};

TEST(RotatingCubeScene, CubeIsOneBatchOfSixFaces) {
    reset_recording();
    draw_cube();
    EXPECT_CALLS(recorded_calls(), CUBE_CALLS);
}

TEST(RotatingCubeScene, FrameDrawsTheCubeInsideTheSpin) {
    for (const int32_t counter : {0, 90}) {
        SCOPED_TRACE(counter);
        reset_recording();
        // Must come before draw_frame, which turns by the counter's value and then advances it:
        // set to 90, the calls say 90 and the counter ends at 91.
        spin_counter = counter;
        draw_frame();
        const std::string angle = std::to_string(counter);
        std::vector<std::string> expected = {
            "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
            "glPushMatrix()",
            "glLoadIdentity()",
            "glTranslatef(0, 0, -10)",
            "glScalef(1, 1, 1)",
            "glRotatef(" + angle + ", 1, 0, 0)",
            "glRotatef(" + angle + ", 0, 1, 0)",
            "glRotatef(" + angle + ", 0, 0, 1)",
        };
        expected.insert(expected.end(), CUBE_CALLS.begin(), CUBE_CALLS.end());
        expected.insert(expected.end(), {"glPopMatrix()", "glFlush()"});
        EXPECT_CALLS(recorded_calls(), expected);
        EXPECT_EQ(spin_counter, counter + 1);
    }
}

using Vec = std::array<double, 3>;

Vec minus(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Reads the faces back out of the cube's recorded vertex calls: every face
// must run counter-clockwise seen from outside, and each corner must share an
// edge of the cube with the next.
TEST(RotatingCubeScene, FacesRunCounterClockwiseFromOutsideAlongEdges) {
    reset_recording();
    draw_cube();
    std::vector<Vec> vertices;
    for (const std::string& call : recorded_calls()) {
        Vec v;
        // Only a vertex call yields all three numbers; glBegin and glColor3f calls fail on the
        // literal text and are skipped.
        if (std::sscanf(call.c_str(), "glVertex3f(%lf, %lf, %lf)", &v[0], &v[1], &v[2]) == 3) {
            vertices.push_back(v);
        }
    }
    // Fatal, because the loop below indexes four corners for each of six faces, up to element 23.
    ASSERT_EQ(vertices.size(), 24u);
    std::vector<Vec> normals;
    for (size_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(testing::Message() << "face " << face + 1);
        const Vec* corners = &vertices[face * 4];
        Vec centre{0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const Vec edge = minus(corners[(i + 1) % 4], corners[i]);
            // A side of the cube is 2 long, so its square is 4; a face's diagonal would give 8.
            // Small whole coordinates make the exact comparison sound.
            EXPECT_EQ(dot(edge, edge), 4.0) << "corners " << i + 1 << " and " << (i + 1) % 4 + 1
                                            << " are not joined by an edge of the cube";
            for (int axis = 0; axis < 3; ++axis) {
                // The cube is centred on the origin, so the mean of a face's corners is also its
                // outward normal, (0, 0, 1) for the first face.
                centre[axis] += corners[i][axis] / 4;
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Two successive edges of the first face, (2, 0, 0) and (0, 2, 0), have the cross
            // product (0, 0, 4), whose dot product with the centre is 4. Run clockwise, the face
            // would give -4.
            const Vec turn = cross(minus(corners[(i + 1) % 4], corners[i]),
                                   minus(corners[(i + 2) % 4], corners[(i + 1) % 4]));
            EXPECT_GT(dot(turn, centre), 0.0) << "the turn at corner " << (i + 1) % 4 + 1
                                              << " is not counter-clockwise from outside";
        }
        normals.push_back(centre);
    }
    // Six faces in six different planes.
    for (size_t a = 0; a < 6; ++a) {
        for (size_t b = a + 1; b < 6; ++b) {
            // The centres are unit vectors: the same face twice gives 1, neighbours 0 and opposite
            // faces -1.
            EXPECT_LT(dot(normals[a], normals[b]), 1.0) << "faces " << a + 1 << " and " << b + 1;
        }
    }
}

}  // namespace
