// The checks of the frame's rules in real windows catch each rule broken on
// its own that the real OpenGL state can show, and say what the state is
// against what the frame set, and the rule.
#include <gtest/gtest.h>

#include <string>

#include "demo_programs.h"
#include "frame_state.h"
#include "hooked_run.h"

namespace {

// Runs the rule breaker once for each row of the table, under the frame hook, and turns the state
// it reports after 5 frames into fault text. A row passes when that text holds the fragment beside
// its break. The first row names no break and must give no faults at all, so the fragments in the
// other rows can be put down to their breaks.
TEST(RuleChecksInRealWindows, NameTheStateLeftByEveryBreak) {
    constexpr long FRAMES = 5;
    const std::string settings = state_after_settings(FRAMES);
    const struct {
        const char* rule_break;
        const char* said;
    } cases[] = {
        {"", ""},
        {"matrix_mode", "the matrix mode is GL_PROJECTION, where the frame selected GL_MODELVIEW"},
        {"lighting", "GL_LIGHTING is enabled"},
        {"no_depth_test", "GL_DEPTH_TEST is disabled"},
        {"viewport", "the viewport is 0 0 320 240"},
        {"projection", "the projection matrix, row by row, is ["},
        {"shade", "the shade model is GL_FLAT"},
        {"clear_colour", "the clear colour is 0.200000003 0.200000003 0.200000003 0"},
        {"depth_func", "the depth function is GL_LESS"},
        {"hint", "hint is GL_FASTEST"},
        {"unpopped", "the modelview matrix stack holds 6 entries, not 1"},
        {"extra_pop", "glGetError reports GL_STACK_UNDERFLOW"},
        {"accumulates", "], not the identity that the frame set"},
        {"unclosed_begin", "a glBegin is still open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.rule_break == '\0' ? "no break" : c.rule_break);
        const HookedRun run = run_hooked(std::string(RULE_BREAKER_PATH), settings,
                                         {"GLDEMOS_BREAK=" + std::string(c.rule_break)});
        // A failed status returns from the whole test, so the rows after it do not run.
        ASSERT_EQ(run.status, std::optional<int>(0)) << "output: " << run.output;
        std::string faults;
        for (const std::string& fault : frame_state_faults("rule_breaker", FRAMES, run.report)) {
            faults += fault + "\n";
        }
        if (*c.said == '\0') {
            EXPECT_EQ(faults, "");
        } else {
            // The 5 is written out here, so it must change together with FRAMES. The fragment is
            // looked for separately, as other faults may stand around it.
            EXPECT_NE(faults.find("rule_breaker: after 5 frames, "), std::string::npos) << faults;
            EXPECT_NE(faults.find(c.said), std::string::npos) << faults;
        }
    }
}

}  // namespace
