#include "ads/VideoNetworkAdapter.h"

#include "ads/AdGates.h"
#include "ads/AdLogText.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/log/Log.h"

namespace {
constexpr int kIndex = VideoNetworkAdapter::kIndex;
SimulatedAdNetwork& Sdk() {
    return SimulatedAdNetwork::Get(kIndex);
}
} // namespace

void VideoNetworkAdapter::Awake() {
    SimulatedAdNetwork& sdk = Sdk();
    sdk.AddPlacement(kInterstitialPlacement, AdFormat::Interstitial, /*keepsLoaded=*/true);
    sdk.AddPlacement(kRewardVideoPlacement, AdFormat::RewardedVideo, /*keepsLoaded=*/true, 1, "Reward");
    sdk.onEvent = [this](const AdEvent& e) { OnEvent(e); };
    const AdsHub* hub = AdsHub::Current();
    if (!hub || hub->setup.videoNetworkGameId.empty()) {
        Log::Debug("VIDKIT VIDEO ADS : RETURNED : ID NOT FOUND");
        return;
    }
    sdk.Initialise(hub->setup.videoNetworkGameId);
    Log::Debug("VIDKIT VIDEO ADS : INTIALIZED");
}

void VideoNetworkAdapter::OnDestroy() {
    if (AdNetworkRegistry::At(kIndex) != this) return;
    AdNetworkRegistry::Unregister(*this);
    Sdk().onEvent = {};
}

void VideoNetworkAdapter::RequestInterstitial() {
    Log::Debug("VIDKIT SKIPPABLE AD : Requseted");
}

bool VideoNetworkAdapter::IsInterstitialReady() const {
    return Sdk().IsReady(kInterstitialPlacement);
}

bool VideoNetworkAdapter::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Log::Debug("VIDKIT VIDEO ADS: RETURNED : NORMAL VIDEO IS NOT READY");
        return false;
    }
    AdGate& gate = AdGates::Of(kIndex);
    if (!gate.open) {
        Log::Debug("VIDKIT VIDEO ADS : RETURNED : IsVidkitSkippableCanShow : ", AdLogText::Flag(gate.open));
        return false;
    }
    // How a skippable video ends is of no interest.
    if (!Sdk().Show(kInterstitialPlacement)) return false;
    gate.open = false;
    if (AdsHub::Current()) {
        ReopenGateAfterAdDelay(kIndex);
        Log::Debug("VIDKIT SKIPPABLE : Called AdCanShow True with Ad Delay");
        ReportInterstitialShown();
    }
    return true;
}

void VideoNetworkAdapter::RequestRewardVideo() {
    Log::Debug("VIDKIT REWARD VIDEO : Requseted");
}

bool VideoNetworkAdapter::IsRewardVideoReady() const {
    return Sdk().IsReady(kRewardVideoPlacement);
}

bool VideoNetworkAdapter::ShowRewardVideo() {
    if (!IsRewardVideoReady() || !Sdk().Show(kRewardVideoPlacement)) {
        Log::Debug("VIDKIT VIDEO ADS: RETURNED : REWARDED VIDEO IS NOT READY");
        return false;
    }
    ReportRewardVideoOver();
    return true;
}

void VideoNetworkAdapter::OnEvent(const AdEvent& e) {
    // Only the rewarded videos' results matter: finished, skipped, failed.
    if (e.placement != kRewardVideoPlacement) return;
    switch (e.kind) {
    case AdEventKind::Rewarded:
        ReportRewardEarned();
        break;
    case AdEventKind::Skipped:
        Log::Warning("Video was skipped - Do NOT reward the player");
        break;
    case AdEventKind::ShowFailed:
        Log::Error("Video failed to show");
        break;
    default:
        break;
    }
}
