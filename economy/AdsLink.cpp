#include "economy/AdsLink.h"

#include <string>

#include "ads/AdsHub.h"
#include "ads/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "effects/Toast.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
// Runs as the initialiser of a constant, so no caller has to register the reset. Assigning {}
// empties a std::function, which sends later calls to the hub again.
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
    if (!AdsHub::Get()) return;
    Log::Info("BtnAct_CallRewardVideo " + std::to_string(kind) +
              ": the rewarded videos are not connected yet");
}

void AdsLink::SetCoins(int gems, bool withToast) {
    if (setCoinsOverride) {
        setCoinsOverride(gems, withToast);
        return;
    }
    if (GemWallet* wallet = GemWallet::Instance) wallet->AddGems(gems);
    if (withToast) Toast::Show(std::to_string(gems) + " Gems are added Successfully");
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
