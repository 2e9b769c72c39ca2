// answer_fill_window's picture: every pixel of the window dark blue.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

TEST(FillWindowAnswer, EveryPixelIsDarkBlue) {
    const Image picture = picture_of_frame(draw_frame, 0);
    // Half of 255 is 127.5, which no 8-bit channel can hold, so the tolerance of 1 below accepts
    // either rounding.
    const Rgb blue = to_rgb({0, 0, 0.5});
    // Counting first gives one failure message for the window instead of one for each wrong pixel.
    int other = 0;
    for (const Rgb& pixel : picture.pixels) {
        other += colours_near(pixel, blue, 1) ? 0 : 1;
    }
    EXPECT_EQ(other, 0) << "pixels not " << describe(blue) << ", of " << picture.pixels.size()
                        << "; at the corners: " << describe(picture.at(0, 0)) << " "
                        << describe(picture.at(picture.width - 1, picture.height - 1));
}
