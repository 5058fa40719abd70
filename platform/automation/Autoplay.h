#pragma once
#include <functional>

// The built-in player of automated runs: once a frame, before the frame, it may tap.
struct Autoplay {
    // Supplied by the gameplay layer; empty until there is a road to steer on.
    static inline std::function<void()> player;
    static void Step() {
        if (player) player();
    }
};
