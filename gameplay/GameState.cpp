/*
 * Keeps the current state and reports real changes through StateEvents::onChange; setting the same
 * state again is silent.
 */
#include "gameplay/GameState.h"

#include <functional>

#include "gameplay/StateEvents.h"
#include "platform/engine/ProcessReset.h"

namespace {
// Runs during static initialisation; the reset writes state directly, so onChange is not called.
const bool registered = [] {
    RegisterProcessReset([] { GameState::state = GameState::State::Home; });
    return true;
}();
} // namespace

void GameState::SetState(State newState) {
    const State old = state;
    // Stored before the call, so a listener that asks GetState already gets the new state.
    state = newState;
    if (old != newState && StateEvents::onChange) StateEvents::onChange(old, newState);
}

std::string_view GameState::Name(State s) {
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
