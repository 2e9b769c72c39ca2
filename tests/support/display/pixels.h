// Pictures read back from a real window, and pixel probes with a stated
// tolerance that print what they expected and what they saw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Rgb {
    int r;
    int g;
    int b;
};

// A picture with its origin at the lower-left corner, as OpenGL counts.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row, bottom row first

    Rgb at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// A picture of one colour.
Image filled(int width, int height, Rgb colour);

// A binary PPM (P6) picture, such as the frame hook saves; empty if the file
// cannot be read.
Image read_ppm(const std::string& path);

// Writes the picture as a binary PPM; false if it cannot.
bool write_ppm(const Image& image, const std::string& path);

// A PNG picture, decoded by ImageMagick; empty if it cannot be read.
Image read_png(const std::string& path);

std::string describe(Rgb colour);

// Whether `a` lies within `tolerance` of `b` in every channel.
bool colours_near(Rgb a, Rgb b, int tolerance);

// How many pixels of `a` differ from the same pixels of `b` by more than
// `tolerance` in some channel.
int differing_pixels(const Image& a, const Image& b, int tolerance);

// Whether the pixel at (x, y) lies within `tolerance` of `expected` in every
// channel.
testing::AssertionResult pixel_near(const Image& image, int x, int y, Rgb expected, int tolerance);

// Whether every pixel of `a` lies within `tolerance` of the same pixel of `b`;
// on failure names the first pixel that does not and how many differ.
testing::AssertionResult images_near(const Image& a, const Image& b, int tolerance);

// How far a program's picture may stray from the one recorded for it
// (tools/make-pictures), as another Mesa, processor or compositor draws it:
// at most half a per cent of the picture's pixels may differ from it, by
// more than a tenth of a channel.
constexpr int RECORDED_TOLERANCE = 25;
// One pixel in this many may differ.
constexpr int RECORDED_SHARE = 200;
int recorded_limit(const Image& picture);

// Whether `picture` is the `recorded` one but for those few pixels. On
// failure it says how many differ and where the picture of the difference
// is, written to `difference` (the differing pixels red on the picture,
// dimmed).
testing::AssertionResult matches_recorded(const Image& picture, const std::string& picture_path,
                                          const Image& recorded, const std::string& recorded_path,
                                          const std::string& difference);

// How many different colours the picture holds.
size_t distinct_colours(const Image& image);
