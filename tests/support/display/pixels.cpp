// Pixel probes and picture comparison.
#include "pixels.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <tuple>

// Compares pictures pixel by pixel, reads and writes them as binary PPM, and words the differences
// as gtest results. colours_near is the one test of likeness that the comparisons share, applied
// to each channel on its own. Image rows run from the bottom and PPM rows from the top, so both
// read_ppm and write_ppm turn the picture over. PNG files go through ImageMagick and a temporary
// PPM into read_ppm.
bool colours_near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int differing_pixels(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    // Stops at the end of the shorter picture and pays no heed to the sizes, so callers to whom
    // shape matters must compare width and height first.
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
    // Takes the single whitespace character that ends the header; without this it would be read as
    // the first red byte and shift all the colours.
    file.get();
    Image image;
    // A file that cannot be opened, another format or another depth gives a default Image, with no
    // error raised.
    if (!file || magic != "P6" || maximum != 255) {
        return image;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file with fewer bytes than the header promises is refused whole, not filled in part.
    if (!file) {
        return image;
    }
    image = {width, height, std::vector<Rgb>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {  // PPM rows run from the top
        for (int x = 0; x < width; ++x) {
            // Row y of the image is row height - 1 - y of the file: in a picture of height 2, y =
            // 0 reads the file's second row.
            const unsigned char* p = &bytes[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            image.pixels[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2]};
        }
    }
    return image;
}

bool write_ppm(const Image& image, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (int y = image.height - 1; y >= 0; --y) {  // PPM rows run from the top
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(x, y);
            file.put(static_cast<char>(p.r))
                .put(static_cast<char>(p.g))
                .put(static_cast<char>(p.b));
        }
    }
    // False if the file did not open or a write is known to have failed by now.
    return static_cast<bool>(file);
}

// `text` as one word for the shell, whatever it holds: a folder may be
// named "l'atelier gl".
static std::string shell_word(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        // A single quote cannot stand within single quotes, so it closes the word, adds an escaped
        // quote and opens it again: a'b becomes 'a'\''b'.
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

Image read_png(const std::string& path) {
    // The process number keeps test programs that run at the same time from writing the same file.
    const std::string ppm = testing::TempDir() + "/picture-" + std::to_string(getpid()) + ".ppm";
    // ImageMagick 7's command, or 6's.
    const std::string command = "\"$(command -v magick || command -v convert)\" " +
                                shell_word(path) + " -depth 8 " + shell_word("ppm:" + ppm) +
                                " 2>/dev/null";
    // With neither command installed the quoted name is empty, the shell fails, and the caller
    // gets a default Image.
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    Image image = read_ppm(ppm);
    std::remove(ppm.c_str());
    return image;
}

int recorded_limit(const Image& picture) {
    return picture.width * picture.height / RECORDED_SHARE;
}

testing::AssertionResult matches_recorded(const Image& picture, const std::string& picture_path,
                                          const Image& recorded, const std::string& recorded_path,
                                          const std::string& difference) {
    // Must come first: the count stops at the shorter picture, and the loop that paints the
    // difference indexes `recorded` by the positions of `picture`.
    if (picture.width != recorded.width || picture.height != recorded.height) {
        return testing::AssertionFailure()
               << picture_path << " is " << picture.width << "x" << picture.height
               << ", but the recorded picture " << recorded_path << " is " << recorded.width << "x"
               << recorded.height;
    }
    const int differing = differing_pixels(picture, recorded, RECORDED_TOLERANCE);
    const int most = recorded_limit(picture);
    if (differing <= most) {
        return testing::AssertionSuccess();
    }
    Image shown = picture;
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        Rgb& p = shown.pixels[i];
        // Pixels within the tolerance are darkened to a quarter, so that the red ones stand out
        // while the scene can still be made out.
        p = colours_near(p, recorded.pixels[i], RECORDED_TOLERANCE) ? Rgb{p.r / 4, p.g / 4, p.b / 4}
                                                                    : Rgb{255, 0, 0};
    }
    auto failure = testing::AssertionFailure();
    failure << picture_path << " differs from the recorded picture " << recorded_path << " in "
            << differing << " pixels by more than " << RECORDED_TOLERANCE
            << " in a channel (at most " << most << ", half a per cent of the picture)";
    // The difference picture is only a help: if it cannot be written, the result is the same
    // failure without its path.
    if (write_ppm(shown, difference)) {
        failure << "; the difference is in " << difference;
    }
    return failure;
}

std::string describe(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

testing::AssertionResult pixel_near(const Image& image, int x, int y, Rgb expected, int tolerance) {
    // Checked before at(), so a probe outside the picture becomes a failure with words.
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
            // Keeps the index of the first difference only, which is the lowest row's, as rows run
            // from the bottom.
            if (first < 0) {
                first = static_cast<int>(i);
            }
            ++differing;
        }
    }
    if (differing == 0) {
        return testing::AssertionSuccess();
    }
    // Turns the index back into a place: in a picture 640 wide, 1283 is x = 3, y = 2.
    const int x = first % a.width;
    const int y = first / a.width;
    return testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << "; the first at (" << x
           << ", " << y << "): Expected " << describe(a.at(x, y)) << ", Observed "
           << describe(b.at(x, y));
}

// Counts exact colours with no tolerance, so two that differ by 1 in one channel count as two; a
// picture without pixels gives 0.
size_t distinct_colours(const Image& image) {
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& p : image.pixels) {
        colours.insert({p.r, p.g, p.b});
    }
    return colours.size();
}
