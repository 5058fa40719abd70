#pragma once
#include <functional>
#include <optional>
#include <string>

// The economy's calls into the ads layer: rewarded videos, gem grants with their toast, and the
// configuration. Each goes to the ads hub; a test may put its own function in its place
// (ResetProcessState removes it).
struct AdsLink {
    // Button values of the rewarded videos the economy asks for.
    static constexpr int kFreeCoinsVideo = 0;
    static constexpr int kDailyBonusDoubleVideo = 4;

    static inline std::function<void(int kind)> callRewardVideoOverride;
    static inline std::function<void(int gems, bool withToast)> setCoinsOverride;
    static inline std::function<bool()> videoReadyOverride;

    // Shows a rewarded video of that kind; nothing without an ads hub.
    static void CallRewardVideo(int kind);
    // A rewarded video can be shown now; never without an ads hub.
    static bool VideoReady();
    // Adds gems to the shared wallet, then, when asked, the toast "<gems> Gems are added
    // Successfully".
    static void SetCoins(int gems, bool withToast);
    // From the configuration holder of the start-up scene; empty when there is none.
    static std::optional<bool> PromoCodesOn();
    static std::optional<std::string> RateText();
    static std::optional<std::string> ShareText();
};
