// Events pushed into SDL's queue from its timer thread at given moments, for the tests that play
// the real window loop on the dummy video driver.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

struct Timed {
    Uint32 delayMs;
    SDL_Event event;
};

inline Uint32 pushTimed(Uint32, void* param) {
    SDL_PushEvent(&static_cast<Timed*>(param)->event);
    return 0;
}

// Schedules each event; the vector must outlive the timers (the window's run).
inline void scheduleAll(std::vector<Timed>& events) {
    for (Timed& t : events) {
        SDL_AddTimer(t.delayMs, pushTimed, &t);
    }
}
