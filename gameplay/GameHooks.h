#pragma once
#include <functional>

#include "platform/engine/Math.h"

// Calls from the road world towards the layers built on top of it (the UI root, the HUD,
// the game-over screen, the popups hub, the themes). Those layers install them; until they
// do, the stand-ins below keep a run playable.
struct GameHooks {
    static inline std::function<void()> reviveIn;    // open the revive offer
    static inline std::function<void()> upScore;     // one point on the HUD
    static inline std::function<void()> gameOver;    // the game-over screen takes over
    static inline std::function<bool()> isDoneBonus; // the bonus popups are out of the way
    static inline std::function<Color()> themeColor; // the colour of the theme in force

    static void ReviveIn() {
        if (reviveIn) reviveIn();
    }
    static void UpScore() {
        if (upScore) upScore();
    }
    static void GameOver() {
        if (gameOver) gameOver();
    }
    // Without the popups hub nothing lets the bonus popups go: taps do not steer.
    static bool IsDoneBonus() { return isDoneBonus && isDoneBonus(); }
    static Color ThemeColor();
};
