// Recording stand-ins for the SDL 1.2 calls of the frame, with a scripted
// event queue.
#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "recording.h"

SDL_Surface fake_surface;

namespace {

std::deque<uint32_t>& event_queue() {
    static std::deque<uint32_t> queue;
    return queue;
}

int swaps = 0;

}  // namespace

void queue_event(uint32_t type) {
    event_queue().push_back(type);
}

void reset_fake_sdl() {
    fake_sdl = FakeSdlScript{};
    event_queue().clear();
    swaps = 0;
}

int queued_events() {
    return static_cast<int>(event_queue().size());
}

int SDL_Init(Uint32 flags) {
    record_call("SDL_Init", {hex(flags)});
    return fake_sdl.init_result;
}

int SDL_GL_SetAttribute(SDL_GLattr attribute, int value) {
    const std::string name =
        attribute == SDL_GL_DEPTH_SIZE ? "SDL_GL_DEPTH_SIZE" : arg(static_cast<int>(attribute));
    record_call("SDL_GL_SetAttribute", {name, arg(value)});
    return 0;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    record_call("SDL_SetVideoMode", {arg(width), arg(height), arg(bpp), hex(flags)});
    return fake_sdl.video_mode_fails ? nullptr : &fake_surface;
}

void SDL_WM_SetCaption(const char* title, const char* icon) {
    record_call("SDL_WM_SetCaption", {text(title), text(icon)});
}

Uint8 SDL_EventState(Uint8 type, int state) {
    record_call("SDL_EventState", {arg(static_cast<int>(type)), arg(state)});
    return SDL_ENABLE;
}

int SDL_PollEvent(SDL_Event* event) {
    // Every byte of the record is written, also when the queue is empty: then
    // it looks like a key press, so that a caller that reads a record it was
    // not given shows up as a quit.
    std::memset(event, 0xFF, sizeof *event);
    if (event_queue().empty()) {
        event->type = SDL_KEYDOWN;
        record_line("SDL_PollEvent() -> empty");
        return 0;
    }
    event->type = event_queue().front();
    event_queue().pop_front();
    record_line("SDL_PollEvent() -> " + std::to_string(event->type));
    return 1;
}

void SDL_PumpEvents() {
    record_call("SDL_PumpEvents", {});
}

void SDL_GL_SwapBuffers() {
    record_call("SDL_GL_SwapBuffers", {});
    ++swaps;
    if (swaps == fake_sdl.key_at_swap) {
        queue_event(SDL_KEYDOWN);
    }
    if (swaps == fake_sdl.swap_limit) {
        _exit(SWAP_LIMIT_STATUS);
    }
}

void SDL_Quit() {
    record_call("SDL_Quit", {});
}
