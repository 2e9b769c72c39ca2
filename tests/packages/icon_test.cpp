// Each program's icon: one 32x32 image at 8 bits per pixel with a palette of
// at most 256 colours, the PNG the same picture, and both recognisably the
// program's own scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pixels.h"
#include "program_list.h"

namespace {

// A scene colour and an icon pixel that shows it, after scaling and the
// palette, may differ this much per channel.
constexpr int ICON_TOLERANCE = 8;

uint32_t little(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<size_t>(i));
    }
    return value;
}

struct Icon {
    std::string problem;  // empty when the file is a well-formed 8-bit icon
    int palette_size = 0;
    Image image;
};

Icon read_icon(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(file), {}};
    Icon icon;
    if (b.size() < 22 || little(b, 0, 2) != 0 || little(b, 2, 2) != 1) {
        icon.problem = "not an icon file";
        return icon;
    }
    if (little(b, 4, 2) != 1) {
        icon.problem = "holds " + std::to_string(little(b, 4, 2)) + " images, not one";
        return icon;
    }
    const size_t at = little(b, 18, 4);
    if (b[6] != 32 || b[7] != 32 || little(b, 12, 2) != 8 || b.size() < at + 40) {
        icon.problem = "its directory entry is not 32x32 at 8 bits";
        return icon;
    }
    if (little(b, at, 4) != 40 || little(b, at + 4, 4) != 32 || little(b, at + 8, 4) != 64 ||
        little(b, at + 14, 2) != 8 || little(b, at + 16, 4) != 0) {
        icon.problem = "its bitmap is not an uncompressed 32x32 image at 8 bits per pixel";
        return icon;
    }
    icon.palette_size = little(b, at + 32, 4) == 0 ? 256 : static_cast<int>(little(b, at + 32, 4));
    const size_t palette = at + 40;
    const size_t pixels = palette + 4 * static_cast<size_t>(icon.palette_size);
    if (icon.palette_size > 256 || b.size() < pixels + 32 * 32 + 32 * 4) {
        icon.problem = "its palette or pixels are cut short";
        return icon;
    }
    icon.image = {32, 32, {}};
    for (size_t i = 0; i < 32 * 32; ++i) {  // rows run from the bottom, as in Image
        const size_t entry = palette + 4 * static_cast<size_t>(b[pixels + i]);
        icon.image.pixels.push_back({b[entry + 2], b[entry + 1], b[entry]});
    }
    return icon;
}

int pixels_near(const Image& image, Rgb colour) {
    int count = 0;
    for (const Rgb& p : image.pixels) {
        count += colours_near(p, colour, ICON_TOLERANCE) ? 1 : 0;
    }
    return count;
}

// Pixels in which channel `c` (0 red, 1 green, 2 blue) clearly leads: the
// smooth triangles keep their corners' hues, though scaling mixes their
// pure colours with the background.
int pixels_led_by(const Image& image, int c) {
    int count = 0;
    for (const Rgb& p : image.pixels) {
        const int channel[3] = {p.r, p.g, p.b};
        const int others = std::max(channel[(c + 1) % 3], channel[(c + 2) % 3]);
        count += (channel[c] >= 96 && channel[c] >= 2 * others) ? 1 : 0;
    }
    return count;
}

// The icon picture the program's folder holds, and the Windows icon the
// build writes from it.
std::string png_of(const DemoProgram& program) {
    return std::string(SOURCE_DIR) + "/" + program.directory + "/" + program.name + ".png";
}
std::string ico_of(const DemoProgram& program) {
    return std::string(ICON_DIR) + "/" + program.name + ".ico";
}

// Every program in the list: a well-formed icon, the PNG the same picture,
// and a picture of its own, unlike any other program's.
TEST(Icons, EveryProgramHasOne32x32EightBitIconOfItsOwn) {
    std::vector<Image> seen;
    for (const DemoProgram& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const Icon icon = read_icon(ico_of(program));
        ASSERT_EQ(icon.problem, "");
        EXPECT_LE(distinct_colours(icon.image), 256u);
        const Image png = read_png(png_of(program));
        EXPECT_TRUE(images_near(icon.image, png, 0)) << "the PNG is not the icon's picture";
        for (const Image& other : seen) {
            EXPECT_FALSE(images_near(icon.image, other, 0)) << "another program has this icon";
        }
        seen.push_back(icon.image);
    }
}

struct IconCase {
    const char* program;
    std::vector<Rgb> scene_colours;  // each must show on the icon
    bool only_these;                 // every pixel must be one of them (flat scenes)
    bool red_green_blue_shades;      // pixels led by each of red, green and blue
};

// The programs' icons as pictures of their scenes.
TEST(Icons, ShowTheirProgramsScenes) {
    const Rgb black{0, 0, 0};
    const IconCase cases[] = {
        {"gl_template", {black}, true, false},
        {"gl_triangles", {black}, false, true},
        {"gl_rotation_scaling", {black}, false, true},
        // Frame 30 of the tumble shows the red and the green-cyan face.
        {"gl_rotating_cube", {black, {255, 0, 0}, {0, 255, 179}}, false, false},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.program);
        const Icon icon = read_icon(ico_of(program_named(c.program)));
        ASSERT_EQ(icon.problem, "");
        for (const Rgb& colour : c.scene_colours) {
            EXPECT_GE(pixels_near(icon.image, colour), 4) << "no " << describe(colour) << " in it";
        }
        if (c.red_green_blue_shades) {
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_GE(pixels_led_by(icon.image, channel), 4) << "channel " << channel;
            }
        }
        if (c.only_these) {
            int matched = 0;
            for (const Rgb& colour : c.scene_colours) {
                matched += pixels_near(icon.image, colour);
            }
            EXPECT_EQ(matched, 32 * 32) << "colours that are not the scene's";
        }
        // The background dominates in all of them; the scene's other colours
        // cover the rest.
        EXPECT_GE(pixels_near(icon.image, black), 32 * 32 / 4);
    }
}

}  // namespace
