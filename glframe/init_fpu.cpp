// Floating-point start-up: the first thing every program does.
#include <cfenv>

#include "fpu_control.h"
#include "frame.h"

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#include <xmmintrin.h>

namespace {

// MXCSR after a processor reset: every exception masked, round to nearest,
// no flush-to-zero, no flags raised.
constexpr unsigned int MXCSR_DEFAULT = 0x1F80;

// FINIT: exceptions masked, flags cleared, stack emptied, 64-bit precision,
// round to nearest.
void reset_x87() {
#if defined(_MSC_VER)
    _fpreset();
#else
    asm volatile("fninit");
#endif
}

}  // namespace

// Runs once, first: resets the x87 unit and pins its precision and rounding;
// float and double arithmetic runs on the SSE unit, which gets the same.
void init_fpu() {
    reset_x87();
    fpu_controlfp(FPU_PC_64 | FPU_RC_NEAR, FPU_MCW_PC | FPU_MCW_RC);
    _mm_setcsr(MXCSR_DEFAULT);
}

#else

// Runs once, first: without an x87 unit, the default environment gives round
// to nearest with every exception masked.
void init_fpu() {
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(FE_TONEAREST);
}

#endif
