// Saving what a frame drew as a binary PPM picture, read from the back
// buffer before the swap; shared by the Linux preload hook and the Windows
// stand-in SDL.dll.
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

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
    FILE* out = std::fopen((dir + name).c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y) {  // PPM rows run from the top
        std::fwrite(&pixels[static_cast<size_t>(y) * width * 3], 1, static_cast<size_t>(width) * 3,
                    out);
    }
    std::fclose(out);
}
