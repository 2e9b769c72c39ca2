// The recording checks of the frame's rules catch each rule broken on its
// own, and say which call broke it, where, and what the rule is.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "draw_frame.h"
#include "frame_rules.h"
#include "scene_rules.h"

namespace {

// Ends each fault with a newline, so that one string can be searched or printed with one fault to
// a line. An empty list gives "", which is what the well-behaved case compares against.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

TEST(RuleChecks, PassAWellBehavedScene) {
    // The environment outlives a test, so a value set by the caller or by an earlier test is
    // removed before the unbroken scene is checked.
    unsetenv("GLDEMOS_BREAK");
    EXPECT_EQ(joined(check_scene("rule_breaker", draw_frame, 3)), "");
}

TEST(RuleChecks, NameTheCallAndTheRuleOfEveryBreak) {
    // Held as a std::string so that + in the table joins a rule's own ending to the shared
    // beginning.
    const std::string state = RULE_STATE;
    const struct {
        const char* rule_break;
        // Matched as a substring, so an entry may stop early: "(call 1 of 18" leaves open which
        // frame is named.
        const char* said;  // the offending call and its place
        std::string rule;
    } cases[] = {
        {"no_clear", "first call is glPushMatrix() (call 1 of 17 in frame 0)", RULE_CLEAR},
        {"colour_only", "first call glClear(GL_COLOR_BUFFER_BIT) (call 1 of 18", RULE_CLEAR},
        {"no_flush", "last call is glPopMatrix() (call 17 of 17 in frame 0)", RULE_FLUSH},
        {"matrix_mode", "calls glMatrixMode(GL_PROJECTION) (call 2 of 19 in frame 0)",
         state + " selects GL_MODELVIEW once"},
        {"lighting", "calls glEnable(GL_LIGHTING) (call 2 of 19", state + " enables GL_DEPTH_TEST"},
        {"no_depth_test", "calls glDisable(GL_DEPTH_TEST)", state + " enables GL_DEPTH_TEST"},
        {"viewport", "calls glViewport(0, 0, 320, 240)", state + " sets the viewport"},
        {"projection", "calls gluPerspective(60, 1, 1, 100) (call 4 of 22",
         state + " sets the perspective projection once"},
        {"shade", "calls glShadeModel(GL_FLAT)", state + " selects GL_SMOOTH once"},
        {"clear_colour", "calls glClearColor(0.200000003, 0.200000003, 0.200000003, 0)",
         state + " sets the clear colour to black once"},
        {"depth_func", "calls glDepthFunc(GL_LESS)", state + " sets the depth function GL_LEQUAL"},
        {"hint", "calls glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST)",
         state + " asks for GL_NICEST"},
        {"unpopped", "leaves 1 glPushMatrix() without its glPopMatrix(), the last (call 18 of 19",
         RULE_BRACKET},
        {"extra_pop", "calls glPopMatrix() (call 2 of 19 in frame 0) with no glPushMatrix open",
         RULE_BRACKET},
        {"accumulates", "calls glRotatef(1, 0, 0, 1) (call 2 of 19 in frame 0) outside any",
         RULE_INSIDE},
        {"unclosed_begin", "glBegin(GL_TRIANGLES) (call 9 of 17 in frame 0) is never closed",
         RULE_BEGIN_END},
        {"double_spin",
         "opens the spinning placement 2 times in frame 0 (spin_counter went from 0 to 2)",
         RULE_SPIN},
    };
    // A break added to the count without a row here stops the test before any case runs.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(RULE_BREAK_COUNT));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule_break);
        // The final 1 makes setenv overwrite. With 0, the first row's "no_clear" would stay set
        // for every later row.
        setenv("GLDEMOS_BREAK", c.rule_break, 1);
        // All faults go into one text, so a break that upsets several rules still passes as long
        // as the expected words are among them.
        const std::string faults = joined(check_scene("rule_breaker", draw_frame, 3));
        EXPECT_NE(faults.find("rule_breaker: "), std::string::npos) << faults;
        // For "double_spin" this needs both the count of 2 and the counter's step from 0 to 2.
        EXPECT_NE(faults.find(c.said), std::string::npos) << faults;
        EXPECT_NE(faults.find(c.rule), std::string::npos) << faults;
    }
    // Clears the last row's break, so that later tests in this process do not inherit it.
    unsetenv("GLDEMOS_BREAK");
}

}  // namespace
