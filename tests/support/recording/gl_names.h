// How the recording stand-ins show OpenGL's values: enums and bit masks by
// name (from gl_enums.txt), the values behind a pointer, and pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "recording.h"

// One row of gl_enums.txt. `groups` is a comma-separated list, or empty.
struct GlEnumName {
    const char* name;
    uint32_t value;
    const char* groups;
};
extern const GlEnumName GL_ENUM_NAMES[];
extern const std::size_t GL_ENUM_NAME_COUNT;

// One call of gl_calls.txt and its parameters' names, separated by commas
// ("glTranslatef", "x,y,z").
struct GlCallParameters {
    const char* call;
    const char* names;
};
extern const GlCallParameters GL_CALL_PARAMETERS[];
extern const std::size_t GL_CALL_PARAMETER_COUNT;

// An enum's name: first one of `group`, then one of no group; the value in
// hex where neither has it ("GL_QUADS", "0x1234").
std::string gl_enum(uint32_t value, const char* group);
// A bit mask as the names of its bits in `group`, joined by " | ", with any
// bits that have no name in hex ("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT").
std::string gl_bits(uint32_t value, const char* group);

// How many values a parameter vector of `pname` holds (glLightfv,
// glMaterialfv, glFogfv, glTexEnvfv and the like): 4 for colours and
// positions, 3 for a direction, otherwise 1.
int pname_count(uint32_t pname);

std::string number(long long value);
std::string pointer(const void* value);

// The `count` values behind `first`, as "{1, 2, 3}"; NULL for a null pointer.
template <typename T>
std::string values(const T* first, int count) {
    if (first == nullptr) {
        return "NULL";
    }
    std::string shown = "{";
    for (int i = 0; i < count; ++i) {
        shown += i == 0 ? "" : ", ";
        if constexpr (std::is_floating_point_v<T>) {
            shown += arg(first[i]);
        } else {
            shown += number(static_cast<long long>(first[i]));
        }
    }
    return shown + "}";
}
