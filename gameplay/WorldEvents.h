#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"

// What the road world tells and asks the layers above it (the screens, the popups, the wallet, the
// themes); the composition connects them. Unconnected, a run still plays: no point shows, no gem
// pays, the fog stays white, and taps do not steer (nothing says the bonus popups are done).
struct WorldEvents {
    static inline Signal<> reviveOffered; // the ball fell where a revive may be offered
    static inline Signal<> pointScored;   // one point for the HUD
    static inline Signal<> runEnded;      // the game-over screen takes over
    static inline Signal<> gemCollected;  // one gem picked up on the road
    // The bonus popups of the start are out of the way, so taps steer.
    static inline Query<bool> startSequenceDone{false};
    // The colour of the theme in force, that far pieces fade into.
    static inline Query<Color> fogColor{Color(1.0f)};

    // Disconnects every receiver and answer.
    static void DisconnectAll() {
        reviveOffered.DisconnectAll();
        pointScored.DisconnectAll();
        runEnded.DisconnectAll();
        gemCollected.DisconnectAll();
        startSequenceDone.Clear();
        fogColor.Clear();
    }
};
