// gl_template's scene: a clear of both buffers and a flush, nothing else.
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "expect_calls.h"
#include "recording.h"

namespace {

TEST(TemplateScene, ClearsAndFlushesOnly) {
    reset_recording();
    draw_frame();
    EXPECT_CALLS(recorded_calls(),
                 (std::vector<std::string>{"glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
                                           "glFlush()"}));
}

}  // namespace
