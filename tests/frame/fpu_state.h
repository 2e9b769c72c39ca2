// Reading and dirtying the floating-point units' control state, for the
// tests of init_fpu on Linux and on the Windows runtime.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

// A 32-bit build keeps its arithmetic on the x87 unit; only the routines that
// touch MXCSR are compiled with SSE's instructions.
#if defined(__i386__)
#define FPU_STATE_SSE __attribute__((target("sse")))
#else
#define FPU_STATE_SSE
#endif

inline uint16_t x87_control_word() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void set_x87_control_word(uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

FPU_STATE_SSE inline unsigned int mxcsr() {
    return _mm_getcsr();
}

// 24-bit precision, upward rounding, invalid-operation and zero-divide traps
// armed, on both units, and flush-to-zero on SSE.
FPU_STATE_SSE inline void dirty_fpu() {
    set_x87_control_word(0x0800 | 0x0040 | 0x003A);
    _mm_setcsr(0x4000 | 0x8000 | 0x1D00);
}
