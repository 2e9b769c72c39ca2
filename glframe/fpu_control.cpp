// The x87 control-word layer for runtimes without _controlfp.
#include "fpu_control.h"

#if !defined(_WIN32) && (defined(__i386__) || defined(__x86_64__))

namespace {

// Hardware layout of the x87 control word.
constexpr uint16_t X87_PC_SHIFT = 8;   // 00: 24 bits, 10: 53 bits, 11: 64 bits
constexpr uint16_t X87_RC_SHIFT = 10;  // 00 near, 01 down, 10 up, 11 chop
constexpr uint16_t X87_FIELD = 0x3;

// Hardware precision code for each encoded precision (_PC_64, _PC_53, _PC_24).
constexpr uint16_t X87_PRECISION[] = {0x3, 0x2, 0x0, 0x0};

uint16_t read_control_word() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void write_control_word(uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

uint32_t encode(uint16_t word) {
    const uint16_t precision = (word >> X87_PC_SHIFT) & X87_FIELD;
    const uint16_t rounding = (word >> X87_RC_SHIFT) & X87_FIELD;
    // Rounding codes run in the same order in both encodings.
    uint32_t encoded = static_cast<uint32_t>(rounding) << 8;
    if (precision == 0x2) {
        encoded |= FPU_PC_53;
    } else if (precision != 0x3) {
        encoded |= FPU_PC_24;
    }
    return encoded;
}

}  // namespace

uint32_t fpu_controlfp(uint32_t new_value, uint32_t mask) {
    const uint16_t old_word = read_control_word();
    uint16_t word = old_word;
    if ((mask & FPU_MCW_PC) != 0) {
        const uint16_t precision = X87_PRECISION[(new_value & FPU_MCW_PC) >> 16];
        word = static_cast<uint16_t>((word & ~(X87_FIELD << X87_PC_SHIFT)) |
                                     (precision << X87_PC_SHIFT));
    }
    if ((mask & FPU_MCW_RC) != 0) {
        const uint16_t rounding = (new_value & FPU_MCW_RC) >> 8;
        word = static_cast<uint16_t>((word & ~(X87_FIELD << X87_RC_SHIFT)) |
                                     (rounding << X87_RC_SHIFT));
    }
    write_control_word(word);
    return encode(old_word);
}

#endif
