#pragma once
#include <functional>

#include "gameplay/MainState.h"

// Observers of the global state (the automation trace); the game itself never listens.
struct StateEvents {
    static inline std::function<void(MainState::State from, MainState::State to)> onChange;
};
