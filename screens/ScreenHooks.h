#pragma once
#include <functional>

// Calls from the screens towards the ads, engagement and popups layers. Empty while those
// layers are absent: the screens then work the same, only these calls are skipped.
struct ScreenHooks {
    static inline std::function<void(bool show)> showBannerAd;
    // The ads hub's interstitial call: page "Menu" or "LC", a delay in seconds, runs finished.
    static inline std::function<void(const char* page, float delay, int playedCount)> callInterstitial;
    static inline std::function<void(int playedCount, float delay)> checkForRate;
    static inline std::function<void(int playedCount, float delay)> checkForShare;
    static inline std::function<void()> checkAchievements;
    static inline std::function<void()> showShareScorePopup; // the new-best popup
    // The revive offer's watch control: a rewarded video of the given kind (2 = GameResume).
    static inline std::function<void(int kind)> callRewardVideo;
    // The popups hub: its daily-bonus page is enabled and has no bonus waiting.
    static inline std::function<bool()> dailyBonusPageIdle;
    static inline std::function<void()> setDoneBonus;
};
