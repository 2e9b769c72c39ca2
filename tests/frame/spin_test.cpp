// The spinning placement against the recording stand-ins: the bracket's
// calls, and the angle that the counter gives at its limits.
#include <gtest/gtest.h>

#include <climits>

#include "expect_calls.h"
#include "recording.h"
#include "spin.h"

namespace {

std::vector<std::string> bracket_calls(const std::string& offset, const std::string& scale,
                                       const std::string& angle) {
    return {"glPushMatrix()",
            "glLoadIdentity()",
            "glTranslatef(" + offset + ")",
            "glScalef(" + scale + ", " + scale + ", " + scale + ")",
            "glRotatef(" + angle + ", 1, 0, 0)",
            "glRotatef(" + angle + ", 0, 1, 0)",
            "glRotatef(" + angle + ", 0, 0, 1)",
            "glPopMatrix()"};
}

TEST(Spin, BracketCallsInOrder) {
    const struct {
        const char* name;
        SpinPlacement placement;
        int32_t counter;
        std::vector<std::string> expected;
    } cases[] = {
        {"off-centre and scaled",
         {-0.9f, -1.5f, -10.0f, 2.5f},
         0,
         bracket_calls("-0.899999976, -1.5, -10", "2.5", "0")},
        {"a scale of 1 is issued too",
         {0.0f, 0.0f, -10.0f, 1.0f},
         45,
         bracket_calls("0, 0, -10", "1", "45")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_recording();
        spin_counter = c.counter;
        begin_spin(c.placement);
        end_spin();
        EXPECT_CALLS(recorded_calls(), c.expected);
    }
}

// Beyond 2^24 a float holds only even whole numbers, and an odd count lies
// halfway: it goes to the even significand. The count wraps from 2^31 - 1 to
// -2^31, which under the sanitizers would trap if it overflowed.
TEST(Spin, AngleFollowsTheCounterAndWraps) {
    const struct {
        int32_t counter;
        const char* angle;
        int32_t counter_after;
    } cases[] = {
        {0, "0", 1},
        {360, "360", 361},
        {16777216, "16777216", 16777217},
        {16777217, "16777216", 16777218},
        {16777218, "16777218", 16777219},
        {16777219, "16777220", 16777220},
        {16777221, "16777220", 16777222},
        {INT32_MAX, "2147483648", INT32_MIN},
        {INT32_MIN, "-2147483648", INT32_MIN + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        reset_recording();
        spin_counter = c.counter;
        begin_spin({0.0f, 0.0f, -10.0f, 1.0f});
        end_spin();
        EXPECT_CALLS(recorded_calls(), bracket_calls("0, 0, -10", "1", c.angle));
        EXPECT_EQ(spin_counter, c.counter_after);
    }
}

}  // namespace
