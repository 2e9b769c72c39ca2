// Enum and bit-mask names for the recordings.
#include "gl_names.h"

#include <GL/gl.h>

#include <cstring>

namespace {

// Compares `group` with each whole item of the comma-separated list. Checking the length first
// keeps a group from matching a longer one it merely begins. An entry with no groups matches
// nothing here.
bool in_group(const GlEnumName& entry, const char* group) {
    const std::size_t length = std::strlen(group);
    for (const char* at = entry.groups; *at != '\0';) {
        const char* end = std::strchr(at, ',');
        const std::size_t size =
            end == nullptr ? std::strlen(at) : static_cast<std::size_t>(end - at);
        if (size == length && std::strncmp(at, group, length) == 0) {
            return true;
        }
        at = end == nullptr ? at + size : end + 1;
    }
    return false;
}

// An empty `group` matches only entries that have no groups. The first match in table order wins;
// null means none.
const char* name_in(uint32_t value, const char* group) {
    for (std::size_t i = 0; i < GL_ENUM_NAME_COUNT; ++i) {
        const GlEnumName& entry = GL_ENUM_NAMES[i];
        if (entry.value == value &&
            (*group == '\0' ? *entry.groups == '\0' : in_group(entry, group))) {
            return entry.name;
        }
    }
    return nullptr;
}

}  // namespace

// Tries the group first, then the ungrouped names, and falls back to hex.
std::string gl_enum(uint32_t value, const char* group) {
    const char* name = name_in(value, group);
    if (name == nullptr && *group != '\0') {
        name = name_in(value, "");
    }
    return name != nullptr ? name : hex(value);
}

// A name for the whole value goes first, so a named combination or a named zero is not split into
// bits.
std::string gl_bits(uint32_t value, const char* group) {
    if (const char* whole = name_in(value, group)) {
        return whole;
    }
    std::string shown;
    uint32_t rest = value;
    for (std::size_t i = 0; i < GL_ENUM_NAME_COUNT; ++i) {
        const GlEnumName& entry = GL_ENUM_NAMES[i];
        const uint32_t bit = entry.value;
        // Only single-bit entries count, and clearing the bit from `rest` stops a second name for
        // it being added.
        if (bit != 0 && (bit & (bit - 1)) == 0 && (rest & bit) != 0 && in_group(entry, group)) {
            shown += shown.empty() ? "" : " | ";
            shown += entry.name;
            rest &= ~bit;
        }
    }
    // Unnamed bits end up as one hex number; an unnamed zero also lands here, so the result is
    // never empty.
    if (rest != 0 || shown.empty()) {
        shown += shown.empty() ? "" : " | ";
        shown += hex(rest);
    }
    return shown;
}

int pname_count(uint32_t pname) {
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE:
        case GL_LIGHT_MODEL_AMBIENT:
        case GL_FOG_COLOR:
        case GL_TEXTURE_ENV_COLOR:
        case GL_TEXTURE_BORDER_COLOR:
        case GL_OBJECT_PLANE:
        case GL_EYE_PLANE:
            return 4;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES:
            return 3;
        // Any name not listed above counts as a single value.
        default:
            return 1;
    }
}

std::string number(long long value) {
    return std::to_string(value);
}

// Addresses can differ between runs, so only null or not is shown.
std::string pointer(const void* value) {
    return value == nullptr ? "NULL" : "<pointer>";
}
