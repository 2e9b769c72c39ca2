// Reads the back buffer with glReadPixels.
#include "gl_readback.h"

#include <GL/gl.h>

#include <cstdint>

#include "display.h"

// Copies the window's back buffer into an Image in glReadPixels order, so row 0 is the bottom row.
Image read_back_buffer() {
    std::vector<uint8_t> bytes(static_cast<size_t>(VIDEO_WIDTH) * VIDEO_HEIGHT * 3);
    // Packs rows without padding, which the walk in steps of three bytes needs.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, VIDEO_WIDTH, VIDEO_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    Image image{VIDEO_WIDTH, VIDEO_HEIGHT, {}};
    image.pixels.reserve(bytes.size() / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        image.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return image;
}
