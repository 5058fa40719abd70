#include "popups/AdsLink.h"

#include <string>

#include "ads/AdsHub.h"
#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "platform/engine/ProcessReset.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] {
        AdsLink::callRewardVideoOverride = {};
        AdsLink::setCoinsOverride = {};
        AdsLink::videoReadyOverride = {};
    });
    return true;
}();
} // namespace

void AdsLink::CallRewardVideo(int kind) {
    (void)kRegistered;
    if (callRewardVideoOverride) {
        callRewardVideoOverride(kind);
        return;
    }
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.Call(RewardVideoKindFromControl(kind));
}

bool AdsLink::VideoReady() {
    (void)kRegistered;
    if (videoReadyOverride) return videoReadyOverride();
    const AdsHub* hub = AdsHub::Current();
    return hub && hub->rewardVideos.IsReady();
}

void AdsLink::SetCoins(int gems, bool withToast) {
    if (setCoinsOverride) {
        setCoinsOverride(gems, withToast);
        return;
    }
    GemWallet::GrantGems(gems, withToast);
}

std::optional<bool> AdsLink::PromoCodesOn() {
    if (const RemoteConfig* config = RemoteConfig::Current()) return config->promoCodesOn;
    return std::nullopt;
}

std::optional<std::string> AdsLink::RateText() {
    if (const RemoteConfig* config = RemoteConfig::Current()) return config->rateText;
    return std::nullopt;
}

std::optional<std::string> AdsLink::ShareText() {
    if (const RemoteConfig* config = RemoteConfig::Current()) return config->shareText;
    return std::nullopt;
}
