/*
 * Holds a state and passes each real change, old and new value, to StateEvents::onChange;
 * repeating the current state calls nobody.
 */
#include "gameplay/MainState.h"

#include <functional>

#include "gameplay/StateEvents.h"
#include "platform/engine/ProcessReset.h"

namespace {
// The initialiser registers the reset before any call here is needed; the reset itself bypasses
// SetState and so notifies nobody.
const bool registered = [] {
    RegisterProcessReset([] { MainState::state = MainState::State::Home; });
    return true;
}();
} // namespace

void MainState::SetState(State newState) {
    const State old = state;
    // Written first, so a listener that reads state sees the new value.
    state = newState;
    if (old != newState && StateEvents::onChange) StateEvents::onChange(old, newState);
}

std::string_view MainState::Name(State s) {
    switch (s) {
    case State::Home:
        return "Home";
    case State::Ingame:
        return "Ingame";
    case State::GameOver:
        return "GameOver";
    case State::Pause:
        return "Pause";
    case State::Waiting:
        return "Waiting";
    }
    return "Unknown";
}
