// The frame loop against the recording stand-ins, run in a child process
// since the frame ends the process itself.
#include <gtest/gtest.h>

#include "expect_calls.h"
#include "frame.h"
#include "recording.h"

namespace {

// Calls of one pass whose polls deliver `events`: every event is taken, then
// the empty queue ends the draining, then the frame is drawn, shown, pumped.
std::vector<std::string> pass(const std::vector<uint8_t>& events = {}) {
    std::vector<std::string> calls;
    for (const uint8_t type : events) {
        calls.push_back("SDL_PollEvent() -> " + std::to_string(type));
    }
    calls.insert(calls.end(), {"SDL_PollEvent() -> empty", "draw_frame", "SDL_GL_SwapBuffers()",
                               "SDL_PumpEvents()"});
    return calls;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> repeat(int count, const std::vector<std::string>& calls) {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) {
        all = all + calls;
    }
    return all;
}

const std::vector<std::string> QUIT = {"SDL_Quit()", "exit processing"};
// The pass cut short by the stand-in's swap limit: the loop was still running.
const std::vector<std::string> STILL_RUNNING = {"SDL_PollEvent() -> empty", "draw_frame",
                                                "SDL_GL_SwapBuffers()"};

struct LoopCase {
    std::string name;
    std::vector<uint8_t> queued;  // before the first pass
    int key_during_frame;         // the frame during whose drawing a key arrives; -1: none
    int key_at_swap;              // the swap during which a key arrives; 0: none
    int swap_limit;               // 0: none
    bool stale_quit_flag;         // the flag holds -1 before run_app starts
    int status;
    std::vector<std::string> expected;  // the calls after the set-up
};

int frames_drawn = 0;
int key_during_frame = -1;

void scripted_draw_frame() {
    record_line("draw_frame");
    if (frames_drawn == key_during_frame) {
        queue_event(SDL_KEYDOWN);
    }
    ++frames_drawn;
}

std::vector<LoopCase> loop_cases() {
    std::vector<LoopCase> cases = {
        {"a key already queued gives exactly one frame",
         {SDL_KEYDOWN},
         -1,
         0,
         0,
         false,
         0,
         pass({SDL_KEYDOWN}) + QUIT},
        {"events queued together are all drained in one pass",
         {SDL_MOUSEMOTION, SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_QUIT},
         -1,
         0,
         0,
         false,
         0,
         pass({SDL_MOUSEMOTION, SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_QUIT}) + QUIT},
        {"several key presses act as one",
         {SDL_KEYDOWN, SDL_KEYDOWN},
         0,
         0,
         0,
         false,
         0,
         pass({SDL_KEYDOWN, SDL_KEYDOWN}) + QUIT},
        {"a key while a frame is drawn ends the run after one more frame",
         {},
         2,
         0,
         0,
         false,
         0,
         repeat(3, pass()) + pass({SDL_KEYDOWN}) + QUIT},
        {"a key while a frame is presented ends the run after one more frame",
         {},
         -1,
         3,
         0,
         false,
         0,
         repeat(3, pass()) + pass({SDL_KEYDOWN}) + QUIT},
        {"without events the loop keeps going",
         {},
         -1,
         0,
         500,
         false,
         SWAP_LIMIT_STATUS,
         repeat(499, pass()) + STILL_RUNNING},
        {"a quit flag raised before the start is cleared",
         {},
         -1,
         0,
         3,
         true,
         SWAP_LIMIT_STATUS,
         repeat(2, pass()) + STILL_RUNNING},
    };
    // An event storm: ten thousand events before the first pass, a key press
    // among them, all taken in that pass.
    std::vector<uint8_t> storm(10000, SDL_MOUSEMOTION);
    storm[5000] = SDL_KEYDOWN;
    cases.push_back(
        {"an event storm is drained in one pass", storm, -1, 0, 0, false, 0, pass(storm) + QUIT});
    for (const uint8_t type : {SDL_ACTIVEEVENT, SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                               SDL_MOUSEBUTTONUP, SDL_QUIT, SDL_VIDEOEXPOSE}) {
        cases.push_back({"event type " + std::to_string(type) + " changes nothing",
                         {type},
                         -1,
                         0,
                         3,
                         false,
                         SWAP_LIMIT_STATUS,
                         pass({type}) + pass() + STILL_RUNNING});
    }
    return cases;
}

// The set-up's own calls are checked elsewhere; here they are cut off at the
// first poll.
std::vector<std::string> after_set_up(const std::vector<std::string>& calls) {
    auto first_poll = calls.begin();
    while (first_poll != calls.end() && first_poll->rfind("SDL_PollEvent", 0) != 0) {
        ++first_poll;
    }
    return {first_poll, calls.end()};
}

TEST(RunApp, FrameLoop) {
    for (const LoopCase& c : loop_cases()) {
        SCOPED_TRACE(c.name);
        reset_recording();
        for (const uint8_t type : c.queued) {
            queue_event(type);
        }
        fake_sdl.key_at_swap = c.key_at_swap;
        fake_sdl.swap_limit = c.swap_limit;
        key_during_frame = c.key_during_frame;
        const bool stale = c.stale_quit_flag;
        const ChildRun run = run_in_child([stale] {
            frames_drawn = 0;
            quit_requested = stale ? -1 : 0;
            run_app("Loop test", scripted_draw_frame);
        });
        EXPECT_EQ(run.status, c.status);
        EXPECT_CALLS(after_set_up(run.calls), c.expected);
    }
}

// The whole run in the shortest case: set-up, one pass, shutdown.
TEST(RunApp, RunsSetUpLoopAndShutdownInOrder) {
    reset_recording();
    queue_event(SDL_KEYDOWN);
    const ChildRun run = run_in_child([] { run_app("A caption", scripted_draw_frame); });
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.calls.size(), 3u);
    EXPECT_EQ(run.calls[0], "SDL_Init(0x10FFFF)");
    EXPECT_EQ(run.calls[3], "SDL_WM_SetCaption(\"A caption\", \"\")");
    EXPECT_CALLS(after_set_up(run.calls), pass({SDL_KEYDOWN}) + QUIT);
}

}  // namespace
