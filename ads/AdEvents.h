#pragma once
#include "platform/engine/Signal.h"

// What the ads layer tells the layers above it when a rewarded video has been watched to the end,
// and what it asks them; the composition connects them.
struct AdEvents {
    static inline Signal<> reviveEarned;      // the run goes on where it ended
    static inline Signal<> dailyBonusDoubled; // the welcome or daily bonus pays twice
    // Whether the banner may be on screen now (the game: while the home screen shows). Unanswered:
    // always.
    static inline Query<bool> bannerMayShow{true};

    // Disconnects every receiver.
    static void DisconnectAll() {
        reviveEarned.DisconnectAll();
        dailyBonusDoubled.DisconnectAll();
        bannerMayShow.Clear();
    }
};
