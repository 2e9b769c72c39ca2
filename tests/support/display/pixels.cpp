// Pixel probes and picture comparison.
#include "pixels.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <tuple>

bool colours_near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int differing_pixels(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        count += colours_near(a.pixels[i], b.pixels[i], tolerance) ? 0 : 1;
    }
    return count;
}

Image filled(int width, int height, Rgb colour) {
    return {width, height, std::vector<Rgb>(static_cast<size_t>(width) * height, colour)};
}

Image read_ppm(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();
    Image image;
    if (!file || magic != "P6" || maximum != 255) {
        return image;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        return image;
    }
    image = {width, height, std::vector<Rgb>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {  // PPM rows run from the top
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            image.pixels[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2]};
        }
    }
    return image;
}

Image read_png(const std::string& path) {
    const std::string ppm = testing::TempDir() + "/picture.ppm";
    const std::string command = "pngtopnm '" + path + "' > '" + ppm + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return read_ppm(ppm);
}

std::string describe(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

testing::AssertionResult pixel_near(const Image& image, int x, int y, Rgb expected, int tolerance) {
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
    const int x = first % a.width;
    const int y = first / a.width;
    return testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << "; the first at (" << x
           << ", " << y << "): Expected " << describe(a.at(x, y)) << ", Observed "
           << describe(b.at(x, y));
}

size_t distinct_colours(const Image& image) {
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& p : image.pixels) {
        colours.insert({p.r, p.g, p.b});
    }
    return colours.size();
}
