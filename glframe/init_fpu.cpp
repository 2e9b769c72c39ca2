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

// The 64-bit Windows runtime does not let a program change the x87 precision:
// asking for it calls the invalid-parameter handler, which by default ends
// the program. FNINIT has already set 64-bit precision there.
#if defined(_WIN64)
constexpr uint32_t FPU_FIELDS = FPU_MCW_RC;
#else
constexpr uint32_t FPU_FIELDS = FPU_MCW_PC | FPU_MCW_RC;
#endif

// FINIT: exceptions masked, flags cleared, stack emptied, 64-bit precision,
// round to nearest.
void reset_x87() {
#if defined(_MSC_VER)
    _fpreset();
#else
    asm volatile("fninit");
#endif
}

// MXCSR's reset value. A 32-bit build keeps its arithmetic on the x87 unit,
// so only this routine is compiled with SSE's instructions enabled.
#if defined(__GNUC__) && defined(__i386__)
__attribute__((target("sse")))
#endif
void reset_sse() {
    _mm_setcsr(MXCSR_DEFAULT);
}

}  // namespace

// Runs once, first: resets the x87 unit and pins its precision and rounding;
// the SSE unit, where x86-64 does its float and double arithmetic, gets the
// same rounding and masks.
void init_fpu() {
    reset_x87();
    fpu_controlfp(FPU_PC_64 | FPU_RC_NEAR, FPU_FIELDS);
    reset_sse();
}

#else

// Runs once, first: without an x87 unit, the default environment gives round
// to nearest with every exception masked.
void init_fpu() {
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(FE_TONEAREST);
}

#endif
