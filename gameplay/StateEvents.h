#pragma once
#include <functional>

#include "gameplay/GameState.h"

// Observers of the global state (the automation trace); the game itself never listens.
struct StateEvents {
    static inline std::function<void(GameState::State from, GameState::State to)> onChange;
};
