#pragma once
#include "platform/engine/Signal.h"

// What the outside services tell the layers above them; the composition connects them.
struct ServiceEvents {
    // A notification carrying gems was opened: the gems go to the wallet, with their toast.
    static inline Signal<int> notificationGemsOpened;

    // Disconnects every receiver.
    static void DisconnectAll() { notificationGemsOpened.DisconnectAll(); }
};
