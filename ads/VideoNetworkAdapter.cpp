/*
 * Connects the hub to the simulated SDK of one network. Awake registers the placements and the
 * event handler before it starts the SDK; the show methods then ask for readiness, show, and tell
 * the hub to request again. A show's return value says only that it began: a reward arrives later
 * through OnEvent. The skippable videos also pass a gate that a successful show closes for a
 * while.
 */
#include "ads/VideoNetworkAdapter.h"

#include "ads/AdLogText.h"
#include "ads/AdsHub.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/log/Log.h"

namespace {
constexpr int kIndex = 1;
SimulatedAdNetwork& Sdk() {
    return SimulatedAdNetwork::Get(kIndex);
}
} // namespace

void VideoNetworkAdapter::Awake() {
    current_ = this;
    SimulatedAdNetwork& sdk = Sdk();
    sdk.AddPlacement(kInterstitialPlacement, AdFormat::Interstitial, /*keepsLoaded=*/true);
    sdk.AddPlacement(kRewardVideoPlacement, AdFormat::RewardedVideo, /*keepsLoaded=*/true, 1, "Reward");
    // The handler captures this adapter, so OnDestroy has to remove it before the object goes.
    sdk.onEvent = [this](const AdEvent& e) { OnEvent(e); };
    const AdsHub* hub = AdsHub::Get();
    if (!hub || hub->videoNetworkGameId.empty()) {
        Log::Info("VIDKIT VIDEO ADS : RETURNED : ID NOT FOUND");
        return;
    }
    sdk.Initialise(hub->videoNetworkGameId);
    Log::Info("VIDKIT VIDEO ADS : INTIALIZED");
}

void VideoNetworkAdapter::OnDestroy() {
    // If another adapter has awoken since, the SDK's handler is that one's and must stay in place.
    if (current_ != this) return;
    current_ = nullptr;
    Sdk().onEvent = {};
}

bool VideoNetworkAdapter::IsInterstitialVideoReady() const {
    return Sdk().IsReady(kInterstitialPlacement);
}

bool VideoNetworkAdapter::ShowInterstitialVideo() {
    if (!IsInterstitialVideoReady()) {
        Log::Info("VIDKIT VIDEO ADS: RETURNED : NORMAL VIDEO IS NOT READY");
        return false;
    }
    if (!AdsHub::videoNetworkGateOpen) {
        Log::Info(std::string("VIDKIT VIDEO ADS : RETURNED : IsVidkitSkippableCanShow : ") +
                  AdLogText::Flag(AdsHub::videoNetworkGateOpen));
        return false;
    }
    // How a skippable video ends is of no interest.
    if (!Sdk().Show(kInterstitialPlacement)) return false;
    // Closed only after Show succeeds, so a refused show costs no waiting time.
    AdsHub::videoNetworkGateOpen = false;
    if (AdsHub* hub = AdsHub::Get()) {
        // The reopening is a delayed call on the hub; with no hub, this method closes the gate
        // without scheduling its opening.
        hub->Invoke(&AdsHub::OpenVideoNetworkGate, hub->interstitialDelay);
        Log::Info("VIDKIT SKIPPABLE : Called AdCanShow True with Ad Delay");
        hub->RequestInterstitial();
    }
    return true;
}

bool VideoNetworkAdapter::IsRewardVideoReady() const {
    return Sdk().IsReady(kRewardVideoPlacement);
}

bool VideoNetworkAdapter::ShowRewardVideo() {
    // Show runs only when the video is ready, and a refusal by either check ends in the same log
    // line. The gate is not consulted for rewarded videos.
    if (!IsRewardVideoReady() || !Sdk().Show(kRewardVideoPlacement)) {
        Log::Info("VIDKIT VIDEO ADS: RETURNED : REWARDED VIDEO IS NOT READY");
        return false;
    }
    if (AdsHub* hub = AdsHub::Get()) hub->RequestRewardVideo();
    return true;
}

void VideoNetworkAdapter::OnEvent(const AdEvent& e) {
    // Only the rewarded videos' results matter: finished, skipped, failed.
    if (e.placement != kRewardVideoPlacement) return;
    switch (e.kind) {
    case AdEventKind::Rewarded:
        // The hub hears of a watched video only from this event; a skipped or failed one is logged
        // and pays nothing here.
        if (AdsHub* hub = AdsHub::Get()) hub->RewardVideoWatched();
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
