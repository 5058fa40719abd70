#pragma once
#include "platform/engine/Signal.h"

// What the ads layer tells the layers above it when a rewarded video has been watched to the end;
// the composition connects them.
struct AdEvents {
    static inline Signal<> reviveEarned;       // the run goes on where it ended
    static inline Signal<> dailyBonusDoubled;  // the welcome or daily bonus pays twice

    // Disconnects every receiver.
    static void DisconnectAll() {
        reviveEarned.DisconnectAll();
        dailyBonusDoubled.DisconnectAll();
    }
};
