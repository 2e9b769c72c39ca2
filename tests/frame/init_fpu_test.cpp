// The floating-point start-up: from a dirtied environment back to 64-bit x87
// precision, round to nearest and every exception masked; without an x87
// unit, back to the default environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fpu_control.h"
#include "frame.h"

#if defined(__x86_64__) || defined(__i386__)
#include "fpu_state.h"

namespace {

TEST(InitFpu, RestoresPrecisionRoundingAndMasks) {
    dirty_fpu();
    init_fpu();

    // FINIT's control word: all six exceptions masked, 64-bit precision,
    // round to nearest.
    EXPECT_EQ(x87_control_word(), 0x037F);
    EXPECT_EQ(mxcsr(), 0x1F80u);

    // 1 + 2^-63 needs the whole 64-bit significand; at 24 or 53 bits it is 1.
    volatile long double one = 1.0L;
    volatile long double x87_half_ulp = 0x1p-63L;
    EXPECT_NE(one + x87_half_ulp, one);
    // 1 + 2^-70 lies below half a unit: nearest gives 1, upward would not.
    volatile long double x87_tiny = 0x1p-70L;
    EXPECT_EQ(one + x87_tiny, one);
    volatile double d_one = 1.0;
    volatile double d_tiny = 0x1p-60;
    EXPECT_EQ(d_one + d_tiny, 1.0);
    volatile double d_minus = -1.0;
    EXPECT_EQ(d_minus - d_tiny, -1.0);

    // Masked exceptions give their default results instead of a trap.
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(d_one / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
    volatile long double l_zero = 0.0L;
    EXPECT_TRUE(std::isinf(one / l_zero));
}

struct ControlCase {
    uint32_t value;
    uint32_t mask;
    uint16_t precision_bits;  // bits 8-9 of the x87 control word afterwards
    uint16_t rounding_bits;   // bits 10-11
};

// Starting from FINIT's 64-bit, nearest state each time.
TEST(FpuControl, SetsTheSelectedFieldsOnly) {
    const ControlCase cases[] = {
        {FPU_PC_24 | FPU_RC_UP, FPU_MCW_PC | FPU_MCW_RC, 0x0, 0x2},
        {FPU_PC_53 | FPU_RC_DOWN, FPU_MCW_PC | FPU_MCW_RC, 0x2, 0x1},
        {FPU_PC_64 | FPU_RC_CHOP, FPU_MCW_PC | FPU_MCW_RC, 0x3, 0x3},
        {FPU_PC_24 | FPU_RC_CHOP, FPU_MCW_RC, 0x3, 0x3},
        {FPU_PC_53 | FPU_RC_UP, FPU_MCW_PC, 0x2, 0x0},
        {FPU_PC_24 | FPU_RC_UP, 0, 0x3, 0x0},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " mask " << c.mask);
        init_fpu();
        const uint32_t previous = fpu_controlfp(c.value, c.mask);
        const uint16_t word = x87_control_word();
        const uint32_t now = fpu_controlfp(0, 0);
        init_fpu();

        EXPECT_EQ(previous, FPU_PC_64 | FPU_RC_NEAR);
        EXPECT_EQ((word >> 8) & 0x3, c.precision_bits);
        EXPECT_EQ((word >> 10) & 0x3, c.rounding_bits);
        EXPECT_EQ(now, (c.value & c.mask) | (FPU_PC_64 | FPU_RC_NEAR));
        EXPECT_EQ(word & 0x3F, 0x3F) << "exception masks must stay as they were";
    }
}

}  // namespace

#else
#include <cfenv>
#include <cfloat>

namespace {

#if defined(__aarch64__)
// FPCR's flush-to-zero bit and its two rounding-mode bits.
constexpr uint64_t FPCR_FZ = uint64_t{1} << 24;
constexpr uint64_t FPCR_RMODE = uint64_t{3} << 22;

uint64_t fpcr() {
    uint64_t value = 0;
    asm volatile("mrs %0, fpcr" : "=r"(value));
    return value;
}

void set_fpcr(uint64_t value) {
    asm volatile("msr fpcr, %0" : : "r"(value));
}
#endif

// Without an x87 unit: from upward rounding, every flag raised and (on arm64)
// flush-to-zero back to round to nearest, no flag and subnormals kept.
TEST(InitFpu, RestoresTheDefaultEnvironment) {
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_ALL_EXCEPT);
#if defined(__aarch64__)
    set_fpcr(fpcr() | FPCR_FZ);
#endif
    init_fpu();

    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
#if defined(__aarch64__)
    EXPECT_EQ(fpcr() & (FPCR_FZ | FPCR_RMODE), 0u) << std::hex << "FPCR " << fpcr();
#endif

    // 1 + 2^-60 lies below half a unit: nearest gives 1, upward would not.
    volatile double one = 1.0;
    volatile double tiny = 0x1p-60;
    EXPECT_EQ(one + tiny, 1.0);
    EXPECT_EQ(-one - tiny, -1.0);

    // Without flush-to-zero a quarter of the smallest normal number is a
    // subnormal, not zero, in both precisions.
    volatile double d_min = DBL_MIN;
    volatile float f_min = FLT_MIN;
    EXPECT_EQ(d_min / 4.0 * 4.0, DBL_MIN);
    EXPECT_EQ(f_min / 4.0f * 4.0f, FLT_MIN);

    // Masked exceptions give their default results instead of a trap.
    volatile double zero = 0.0;
    volatile double d_max = DBL_MAX;
    EXPECT_TRUE(std::isinf(one / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
    EXPECT_TRUE(std::isinf(d_max * 2.0));
}

}  // namespace
#endif
