// Event polling against the scripted queue: only a key press raises the quit
// flag, and the queue is always drained.
#include <gtest/gtest.h>

#include "frame.h"
#include "recording.h"

namespace {

struct PollCase {
    const char* name;
    // The flag holds 0 while lowered and -1 once raised; starting one case at -1 checks that
    // polling other events leaves it alone.
    int32_t flag_before;
    std::vector<uint8_t> events;
    int32_t flag_after;
};

TEST(PollEvents, OnlyAKeyPressRaisesTheFlag) {
    const PollCase cases[] = {
        {"nothing queued", 0, {}, 0},
        {"every event but a key press",
         0,
         {SDL_ACTIVEEVENT, SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
          SDL_QUIT, SDL_VIDEOEXPOSE},
         0},
        {"a key press among others", 0, {SDL_MOUSEMOTION, SDL_KEYDOWN, SDL_KEYUP}, -1},
        {"a raised flag is never lowered", -1, {SDL_KEYUP, SDL_QUIT}, -1},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_recording();
        for (const uint8_t type : c.events) {
            queue_event(type);
        }
        int32_t flag = c.flag_before;
        poll_events(&flag);
        EXPECT_EQ(flag, c.flag_after);
        EXPECT_EQ(queued_events(), 0);
        // Each event taken records one poll, and the empty answer that ends the draining records
        // one more: three queued events give 4 calls, an empty queue 1. Stopping at the key press
        // would leave fewer.
        EXPECT_EQ(recorded_calls().size(), c.events.size() + 1);
    }
}

}  // namespace
