#pragma once
#include "platform/engine/Signal.h"

// What the engagement actions tell the layers above them; the composition connects them.
struct PromotionEvents {
    // A run count the configuration lists has come: the rate or share prompt opens.
    static inline Signal<> ratePromptDue;
    static inline Signal<> sharePromptDue;

    // Disconnects every receiver.
    static void DisconnectAll() {
        ratePromptDue.DisconnectAll();
        sharePromptDue.DisconnectAll();
    }
};
