// Pixel probes and picture comparison.
#include "pixels.h"

#include <cstdlib>
#include <map>
#include <tuple>

// Compares colours channel by channel, and builds single-pixel probes and whole-picture
// comparisons on that one test. The probes return gtest assertion results, so a failure carries
// the position and both colours in its message. A tolerance is inclusive: with 1, channels 254 and
// 255 match, 253 and 255 do not.
bool colours_near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int differing_pixels(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    // Stops at the end of the shorter picture, so surplus pixels are not counted and a size
    // mismatch goes unreported here.
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        count += colours_near(a.pixels[i], b.pixels[i], tolerance) ? 0 : 1;
    }
    return count;
}

std::string describe(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

testing::AssertionResult pixel_near(const Image& image, int x, int y, Rgb expected, int tolerance) {
    // The bounds come first, so that a probe outside the picture fails with a message and never
    // reaches the pixel lookup.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the "
                                           << image.width << "x" << image.height << " picture";
    }
    const Rgb observed = image.at(x, y);
    if (colours_near(observed, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << "): Expected " << describe(expected) << " +/- "
           << tolerance << ", Observed " << describe(observed);
}

testing::AssertionResult images_near(const Image& a, const Image& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) {
        return testing::AssertionFailure() << "sizes differ: " << a.width << "x" << a.height
                                           << " and " << b.width << "x" << b.height;
    }
    int differing = 0;
    // Stays -1 until a pixel differs, then keeps the lowest index.
    int first = -1;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (!colours_near(a.pixels[i], b.pixels[i], tolerance)) {
            if (first < 0) {
                first = static_cast<int>(i);
            }
            ++differing;
        }
    }
    if (differing == 0) {
        return testing::AssertionSuccess();
    }
    // Turns the index back into a position, row by row: at width 640, index 1283 is x 3, y 2.
    const int x = first % a.width;
    const int y = first / a.width;
    return testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << "; the first at (" << x
           << ", " << y << "): Expected " << describe(a.at(x, y)) << ", Observed "
           << describe(b.at(x, y));
}

std::vector<Rgb> dominant_colours(const Image& image, double share) {
    std::map<std::tuple<int, int, int>, size_t> counts;
    for (const Rgb& p : image.pixels) {
        ++counts[{p.r, p.g, p.b}];
    }
    std::vector<Rgb> colours;
    for (const auto& [colour, count] : counts) {
        // Strictly more than the share: of 400 pixels at share 0.25, a colour with 100 is left out
        // and one with 101 kept. The result follows the map's order, by red, green, then blue, not
        // by frequency.
        if (static_cast<double>(count) > share * static_cast<double>(image.pixels.size())) {
            colours.push_back({std::get<0>(colour), std::get<1>(colour), std::get<2>(colour)});
        }
    }
    return colours;
}
