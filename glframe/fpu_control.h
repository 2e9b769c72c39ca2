// Sets the x87 control word's precision and rounding fields, taking and
// giving them in the encoding of the Windows runtime's _controlfp. Windows
// has the real routine; elsewhere fpu_control.cpp supplies the same contract.
#pragma once

#include <cstdint>

constexpr uint32_t FPU_MCW_PC = 0x30000;  // precision-control field
constexpr uint32_t FPU_PC_64 = 0x00000;   // 64-bit significand
constexpr uint32_t FPU_PC_53 = 0x10000;   // 53-bit significand
constexpr uint32_t FPU_PC_24 = 0x20000;   // 24-bit significand

constexpr uint32_t FPU_MCW_RC = 0x00300;   // rounding-control field
constexpr uint32_t FPU_RC_NEAR = 0x00000;  // to nearest, ties to even
constexpr uint32_t FPU_RC_DOWN = 0x00100;  // towards minus infinity
constexpr uint32_t FPU_RC_UP = 0x00200;    // towards plus infinity
constexpr uint32_t FPU_RC_CHOP = 0x00300;  // towards zero

#if defined(_WIN32)
#include <float.h>

inline uint32_t fpu_controlfp(uint32_t new_value, uint32_t mask) {
    return _controlfp(new_value, mask);
}
#elif defined(__i386__) || defined(__x86_64__)
// Sets the fields of the x87 control word that `mask` selects (only the
// precision and rounding fields are known here) to those of `new_value`.
// Returns the previous precision and rounding fields.
uint32_t fpu_controlfp(uint32_t new_value, uint32_t mask);
#endif
