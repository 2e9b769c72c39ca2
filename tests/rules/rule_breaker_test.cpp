// The recording checks of the frame's rules and of OpenGL 1.1's own catch
// each rule broken on its own, and say which call broke it, at which line
// of the scene's own file, and what the rule is; the scenes that keep them
// all in other ways pass.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "draw_frame.h"
#include "frame_rules.h"
#include "scene_rules.h"

namespace {

// The scene's file, as the recording names it: from the tree's root.
constexpr const char* SCENE = "tests/rules/rule_breaker/draw_frame.cpp";

// One string with each fault ending in a newline, so that no faults give "" and the first fault
// starts at position 0, which the tests below rely on.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

// "FILE:LINE: " for the first line of the scene that holds `text` after the
// first that holds `after`.
std::string place_of(const std::string& after, const std::string& text) {
    std::ifstream scene(std::string(SOURCE_DIR) + "/" + SCENE);
    std::string line;
    bool seen = after.empty();
    for (int number = 1; std::getline(scene, line); ++number) {
        // Set before the line is tested, so the line that holds `after` can itself be the match;
        // once set it stays set.
        seen = seen || line.find(after) != std::string::npos;
        if (seen && line.find(text) != std::string::npos) {
            return std::string(SCENE) + ":" + std::to_string(number) + ": ";
        }
    }
    // A row whose text is not in the scene fails here. The empty string returned would match the
    // start of any text, so this failure is what keeps such a row from passing.
    ADD_FAILURE() << SCENE << " has no line with " << text << " after " << after;
    return "";
}

// Covers the other side of the checks: no false fault in the plain scene or in any RULE_KEEPS
// variant. The scene runs in this process, so the variant is chosen through the environment before
// check_scene is called.
TEST(RuleChecks, PassTheScenesThatKeepEveryRule) {
    // A value inherited from the shell or an earlier test would otherwise choose a variant for the
    // plain run.
    unsetenv("GLDEMOS_BREAK");
    EXPECT_EQ(joined(check_scene("rule_breaker", draw_frame, 3)), "");
    for (int i = 0; i < RULE_KEEP_COUNT; ++i) {
        SCOPED_TRACE(RULE_KEEPS[i]);
        setenv("GLDEMOS_BREAK", RULE_KEEPS[i], 1);
        EXPECT_EQ(joined(check_scene("rule_breaker", draw_frame, 3)), "");
    }
    unsetenv("GLDEMOS_BREAK");
}

// Each row chooses one break, runs the scene for up to three frames, and looks at the faults of
// the first frame that has any. The row passes when the text starts with the expected place and
// holds both the offending call and the rule. place_of finds the line in the scene's source at run
// time, so the rows carry text to search for instead of line numbers, which would shift with
// edits.
TEST(RuleChecks, NameTheLineTheCallAndTheRuleOfEveryBreak) {
    const std::string state = RULE_STATE;
    const std::string spin = "const SpinPlacement";
    const struct {
        const char* rule_break;
        std::string after;  // the break's line is the first with `line` after this
        const char* line;
        const char* said;  // the offending call
        // Text from the shared rule constants; for state calls it is RULE_STATE followed by what
        // frame_sets says of the call, of which a row may give just the start.
        std::string rule;
    } cases[] = {
        {"no_clear", spin, "begin_spin(placement)",
         "draw_frame's first call is glPushMatrix() in frame 0", RULE_CLEAR},
        {"colour_only", "", "glClear(",
         "first call glClear(GL_COLOR_BUFFER_BIT) does not clear both", RULE_CLEAR},
        {"no_flush", spin, "end_spin()", "last call is glPopMatrix() in frame 0", RULE_FLUSH},
        {"matrix_mode", "breaks(\"matrix_mode\")", "glMatrixMode",
         "draw_frame calls glMatrixMode(GL_PROJECTION) in frame 0",
         state + " selects GL_MODELVIEW once"},
        {"lighting", "breaks(\"lighting\")", "glEnable", "calls glEnable(GL_LIGHTING)",
         state + " enables GL_DEPTH_TEST"},
        {"no_depth_test", "breaks(\"no_depth_test\")", "glDisable",
         "calls glDisable(GL_DEPTH_TEST)", state + " enables GL_DEPTH_TEST"},
        {"viewport", "breaks(\"viewport\")", "glViewport", "calls glViewport(0, 0, 320, 240)",
         state + " sets the viewport"},
        {"projection", "breaks(\"projection\")", "glMatrixMode",
         "calls gluPerspective(60, 1, 1, 100)", state + " sets the perspective projection once"},
        {"shade", "breaks(\"shade\")", "glShadeModel", "calls glShadeModel(GL_FLAT)",
         state + " selects GL_SMOOTH once"},
        {"clear_colour", "breaks(\"clear_colour\")", "glClearColor",
         "calls glClearColor(0.200000003, 0.200000003, 0.200000003, 0)",
         state + " sets the clear colour to black once"},
        {"depth_func", "breaks(\"depth_func\")", "glDepthFunc", "calls glDepthFunc(GL_LESS)",
         state + " sets the depth function GL_LEQUAL"},
        {"hint", "breaks(\"hint\")", "glHint",
         "calls glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST)", state + " asks for GL_NICEST"},
        {"unpopped", "breaks(\"unpopped\")", "glPushMatrix",
         "leaves 1 glPushMatrix() without its glPopMatrix()", RULE_BRACKET},
        {"extra_pop", "breaks(\"extra_pop\")", "glPopMatrix",
         "calls glPopMatrix() with no glPushMatrix open", RULE_BRACKET},
        {"accumulates", "breaks(\"accumulates\")", "glRotatef",
         "calls glRotatef(1, 0, 0, 1) outside any glPushMatrix ... glPopMatrix bracket, and the "
         "frame ends with the modelview matrix changed",
         RULE_INSIDE},
        {"unclosed_begin", "void triangle", "glBegin(GL_TRIANGLES)",
         "draw_frame's glBegin(GL_TRIANGLES) is never closed", RULE_BEGIN_END},
        {"double_spin", spin, "begin_spin(placement)",
         "opens the spinning placement 2 times in frame 0 (spin_counter went from 0 to 2)",
         RULE_SPIN},
        {"vertex_outside", "breaks(\"vertex_outside\")", "glVertex3f",
         "calls glVertex3f(0, 0, -10) outside any glBegin ... glEnd", RULE_VERTEX_OUTSIDE},
        {"translate_in_begin", "breaks(\"translate_in_begin\")", "glTranslatef",
         "calls glTranslatef(0, 0.5, 0) between glBegin(GL_TRIANGLES) (line ", RULE_BETWEEN},
        {"push_in_begin", "breaks(\"push_in_begin\")", "glPushMatrix",
         "calls glPushMatrix() between glBegin(GL_TRIANGLES) (line ", RULE_BETWEEN},
        {"short_quad", "breaks(\"short_quad\")", "glBegin(GL_QUADS)",
         "calls glBegin(GL_QUADS) and gives it 3 vertices, too few for one shape, so it draws "
         "nothing by its glEnd (line ",
         RULE_VERTEX_COUNT},
        {"long_triangles", "void triangle", "glBegin(GL_TRIANGLES)",
         "calls glBegin(GL_TRIANGLES) and gives it 4 vertices, which leave 1 over",
         RULE_VERTEX_COUNT},
        {"odd_lines", "breaks(\"odd_lines\")", "glBegin(GL_LINES)",
         "calls glBegin(GL_LINES) and gives it 3 vertices, which leave 1 over", RULE_VERTEX_COUNT},
    };
    // Keeps the table in step with the scene's list: a break counted there without a row here
    // stops the test before any row runs.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(RULE_BREAK_COUNT));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule_break);
        // The last argument, 1, lets each row replace the value left by the row before.
        setenv("GLDEMOS_BREAK", c.rule_break, 1);
        const std::string faults = joined(check_scene("rule_breaker", draw_frame, 3));
        const std::string place = place_of(c.after, c.line);
        // rfind from position 0 can match there alone, so this asks whether the text starts with
        // the place; a different fault reported first fails it.
        EXPECT_EQ(faults.rfind(place, 0), 0u) << "expected at " << place << ", said:\n" << faults;
        EXPECT_NE(faults.find(c.said), std::string::npos) << faults;
        EXPECT_NE(faults.find(c.rule), std::string::npos) << faults;
    }
    unsetenv("GLDEMOS_BREAK");
}

// The glPushMatrix that no_clear leaves as the first call is issued inside begin_spin, not in the
// scene's file, so this pins that the fault still names the scene's line that called it.
TEST(RuleChecks, PlaceTheSpinningPlacementsCallsAtTheScenesLine) {
    setenv("GLDEMOS_BREAK", "no_clear", 1);
    const std::string faults = joined(check_scene("rule_breaker", draw_frame, 3));
    unsetenv("GLDEMOS_BREAK");
    EXPECT_NE(faults.find(place_of("const SpinPlacement", "begin_spin(placement)")),
              std::string::npos)
        << faults;
}

}  // namespace
