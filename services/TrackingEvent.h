#pragma once

// The actions the attribution and analytics events report, as the ads layer names them.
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
