// gl_template's scene: a clear of both buffers and a flush, nothing else.
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "recording.h"

namespace {

TEST(TemplateScene, ClearsAndFlushesOnly) {
    reset_recording();
    draw_frame();
    EXPECT_EQ(recorded_calls(), (std::vector<std::string>{"glClear(0x4100)", "glFlush()"}));
}

}  // namespace
