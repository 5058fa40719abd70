#include "popups/AdsLink.h"

#include <string>

#include "ads/AdsHub.h"
#include "config/RemoteConfig.h"
#include "platform/engine/ProcessReset.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] {
        AdsLink::callRewardVideoOverride = {};
        AdsLink::setCoinsOverride = {};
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
    if (AdsHub* hub = AdsHub::Get()) hub->CallRewardVideo(kind);
}

void AdsLink::SetCoins(int gems, bool withToast) {
    if (setCoinsOverride) {
        setCoinsOverride(gems, withToast);
        return;
    }
    AdsHub::SetCoins(gems, withToast);
}

std::optional<bool> AdsLink::PromoCodesOn() {
    if (const RemoteConfig* config = RemoteConfig::Get()) return config->promoCodesOn;
    return std::nullopt;
}

std::optional<std::string> AdsLink::RateText() {
    if (const RemoteConfig* config = RemoteConfig::Get()) return config->rateText;
    return std::nullopt;
}

std::optional<std::string> AdsLink::ShareText() {
    if (const RemoteConfig* config = RemoteConfig::Get()) return config->shareText;
    return std::nullopt;
}
