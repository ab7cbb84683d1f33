// The quit request and the window's handler for it.
#include "core/application_quit.h"

#include "platform/engine/log.h"

namespace ApplicationQuit {

namespace {

// Keeps one process-wide quit flag and handler behind the three functions. Request sets the flag
// before it calls the handler, so a handler that asks IsRequested sees true; SetHandler replaces
// the handler and drops the flag.
struct State {
    std::function<void()> Handler;
    bool Requested = false;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void Request() {
    State& state = Current();
    state.Requested = true;
    Log::Info("The player quit the game");
    if (state.Handler) {
        state.Handler();
    }
}

bool IsRequested() {
    return Current().Requested;
}

void SetHandler(std::function<void()> handler) {
    State& state = Current();
    state.Handler = std::move(handler);
    state.Requested = false;
}

} // namespace ApplicationQuit
