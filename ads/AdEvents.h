#pragma once
#include <cstdint>

#include "platform/engine/Signal.h"

// What the game is doing as an interstitial comes due.
enum class AdMoment : uint8_t {
    NaturalBreak,  // the home screen or the game-over screen, no popup open: it may show
    Busy,          // a popup or prompt is open, or a scene is being built: it waits
    RunInProgress, // a run, its revive offer or countdown, the pause: it is dropped
};

// What the ads layer tells the layers above it when a rewarded video has been watched to the end,
// and what it asks them; the composition connects them.
struct AdEvents {
    static inline Signal<> reviveEarned;      // the run goes on where it ended
    static inline Signal<> dailyBonusDoubled; // the welcome or daily bonus pays twice
    // Whether the banner may be on screen now (the game: while the home screen shows). Unanswered:
    // always.
    static inline Query<bool> bannerMayShow{true};
    // What the game is doing now, asked as a delayed interstitial comes due and each frame while
    // it waits. Unanswered: a natural break.
    static inline Query<AdMoment> interstitialMoment{AdMoment::NaturalBreak};
    // The player has finished a run at least once; before that no interstitial is asked for.
    // Unanswered: yes.
    static inline Query<bool> runFinished{true};

    // Disconnects every receiver.
    static void DisconnectAll() {
        reviveEarned.DisconnectAll();
        dailyBonusDoubled.DisconnectAll();
        bannerMayShow.Clear();
        interstitialMoment.Clear();
        runFinished.Clear();
    }
};
