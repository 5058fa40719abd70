#pragma once
#include "platform/engine/Signal.h"

// What the configuration reader tells the layers above it as the documents are read; the
// composition connects them.
struct ConfigEvents {
    // The ad orders have been read: the rotations take their first turns.
    static inline Signal<> adOrdersRead;
    // The per-game document has been read whole: its ad delay holds for every later request.
    static inline Signal<float> adDelayRead;
    // The start-up is over: the menu loads after this many seconds; false when nothing can load it.
    static inline Query<bool, float> menuDue{false};

    // Disconnects every receiver.
    static void DisconnectAll() {
        adOrdersRead.DisconnectAll();
        adDelayRead.DisconnectAll();
        menuDue.Clear();
    }
};
