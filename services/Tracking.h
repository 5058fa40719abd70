#pragma once
#include <functional>

// The analytics events of the engagement layer.
enum class TrackingEvent : int {
    ReachedLevel = 0,
    ClickMenuAd = 1,
    ClickMiniMoreGames = 2,
    ClickMoreGames = 3,
    ClickShare = 4,
    ClickRate = 5,
    RewardVideoDouble = 6,
    RewardVideoUpgrade = 7,
    RewardVideoRevive = 8,
    RewardVideoCoins = 9,
    PromoCodeUsed = 10,
};

// Where the engagement layer's analytics events go: one receiver, set by the composition (or a
// test); unset, an event goes nowhere.
namespace Tracking {
using Receiver = std::function<void(TrackingEvent event, int level)>;
void SetReceiver(Receiver receiver);
bool HasReceiver();
// Sends `event` to the receiver (every one with level 0 here).
void Send(TrackingEvent event, int level = 0);
void Reset();
} // namespace Tracking
