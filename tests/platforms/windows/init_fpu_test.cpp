// The floating-point start-up against the real Windows runtime: from a
// dirtied x87 control word and MXCSR back to 64-bit precision, round to
// nearest and every exception masked.
#include <gtest/gtest.h>

#include <cstdint>

#include "fpu_state.h"
#include "frame.h"

namespace {

TEST(InitFpuOnWindows, RestoresTheControlWordAndMxcsr) {
    dirty_fpu();
    init_fpu();
    // FINIT's control word: all six exceptions masked, 64-bit precision,
    // round to nearest.
    EXPECT_EQ(x87_control_word(), 0x037F);
    EXPECT_EQ(mxcsr(), 0x1F80u);
}

// On 32-bit x86, float, double and long double arithmetic all run on the
// x87 unit, so this is where its precision and rounding show.
TEST(InitFpuOnWindows, X87ArithmeticHas64BitPrecisionAndRoundsToNearest) {
    dirty_fpu();
    init_fpu();
    volatile long double one = 1.0L;
    // 1 + 2^-63 needs the whole 64-bit significand; at 24 or 53 bits it is 1.
    volatile long double half_ulp = 0x1p-63L;
    EXPECT_NE(one + half_ulp, one);
    // 1 + 2^-70 lies below half a unit: nearest gives 1, upward would not.
    volatile long double tiny = 0x1p-70L;
    EXPECT_EQ(one + tiny, one);
    volatile long double minus_one = -1.0L;
    EXPECT_EQ(minus_one - tiny, minus_one);
}

}  // namespace
