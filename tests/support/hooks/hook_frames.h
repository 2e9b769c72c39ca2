// What the Linux preload hook and the Windows stand-in SDL.dll share: their
// settings (GLDEMOS_HOOK, described in README.md beside this file), saving
// what a frame drew as a binary PPM picture (read from the back buffer before
// the swap), and the key press they post.
#pragma once

#include <GL/gl.h>
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The decimal number at the start of `text` (after any spaces, with an
// optional sign), and in `end` where it stops. The hooks read their numbers
// with this rather than strtol, which glibc 2.38's headers (Debian 13) bind
// to a symbol of that version: a hook built there could not be loaded on
// Debian 12.
inline long parse_long(const char* text, const char** end = nullptr) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
    }
    if (end != nullptr) {
        *end = text;
    }
    return negative ? -value : value;
}

// The frame numbers of a setting such as "0,90,180".
inline std::vector<long> frame_list(const char* text) {
    std::vector<long> frames;
    while (text != nullptr && *text != '\0') {
        const char* end = nullptr;
        frames.push_back(parse_long(text, &end));
        text = (*end == ',') ? end + 1 : end;
        if (end == text && *end != '\0') {
            break;
        }
    }
    return frames;
}

inline bool listed(const std::vector<long>& frames, long frame) {
    for (const long f : frames) {
        if (f == frame) {
            return true;
        }
    }
    return false;
}

// The settings of a frame hook, from GLDEMOS_HOOK's "key=value;..." text.
struct HookSettings {
    std::vector<long> capture;
    long capture_every = 0;  // "every:K"
    long quit_after = -1;
    std::string dir = ".";
    std::string report;
    std::string ending;  // where the Linux hook also writes how the program ended
    std::vector<long> rss_at;
    std::vector<long> allocations;  // FROM, TO
    long state_after = -1;          // frames after which to report the GL state
};

inline HookSettings parse_hook_settings(const char* text) {
    HookSettings settings;
    std::string rest = text == nullptr ? "" : text;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string pair = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        if (key == "capture" && value.compare(0, 6, "every:") == 0) {
            settings.capture_every = parse_long(value.c_str() + 6);
        } else if (key == "capture") {
            settings.capture = frame_list(value.c_str());
        } else if (key == "quit_after") {
            settings.quit_after = parse_long(value.c_str());
        } else if (key == "dir") {
            settings.dir = value;
        } else if (key == "report") {
            settings.report = value;
        } else if (key == "ending") {
            settings.ending = value;
        } else if (key == "rss_at") {
            settings.rss_at = frame_list(value.c_str());
        } else if (key == "state_after") {
            settings.state_after = parse_long(value.c_str());
        } else if (key == "allocations") {
            settings.allocations = frame_list(value.c_str());
        }
    }
    return settings;
}

// Whether frame `frame` is one to save.
inline bool chosen(const HookSettings& settings, long frame) {
    return listed(settings.capture, frame) ||
           (settings.capture_every > 0 && frame % settings.capture_every == 0);
}

// The status with which a hook ends a program whose frame it could not save.
constexpr int HOOK_WRITE_FAILED = 74;

// Writes the viewport's pixels to `dir`/frame-NNNNNN.ppm.
inline void save_frame(const std::string& dir, long frame) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.ppm", frame);
    const std::string path = dir + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr && std::fprintf(out, "P6\n%d %d\n255\n", width, height) > 0;
    for (int y = height - 1; written && y >= 0; --y) {  // PPM rows run from the top
        const size_t row = static_cast<size_t>(width) * 3;
        written = std::fwrite(&pixels[static_cast<size_t>(y) * row], 1, row, out) == row;
    }
    written = out != nullptr && std::fclose(out) == 0 && written;
    if (!written) {
        // A frame cut short (a full disk) is not left to pass for a picture:
        // the program ends, saying why, with EX_IOERR's status.
        const int error = errno;
        std::remove(path.c_str());
        std::fprintf(stderr, "frame hook: could not save frame %ld as %s: %s\n", frame,
                     path.c_str(), std::strerror(error));
        std::_Exit(HOOK_WRITE_FAILED);
    }
}

// A press of the space bar, as the hooks post it to end a program.
inline SDL_Event key_press() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_SPACE;
    return key;
}
