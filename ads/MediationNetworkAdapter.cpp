#include "ads/MediationNetworkAdapter.h"

#include "ads/AdGates.h"
#include "ads/AdLogText.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/log/Log.h"

namespace {
constexpr int kIndex = MediationNetworkAdapter::kIndex;
AdGate& Gate() {
    return AdGates::Of(kIndex);
}
SimulatedAdNetwork& Sdk() {
    return SimulatedAdNetwork::Get(kIndex);
}
} // namespace

void MediationNetworkAdapter::Awake() {
    SimulatedAdNetwork& sdk = Sdk();
    sdk.AddPlacement(kInterstitialPlacement, AdFormat::Interstitial);
    sdk.AddPlacement(kRewardVideoPlacement, AdFormat::RewardedVideo, /*keepsLoaded=*/true, 1, "Reward");
    sdk.onEvent = [this](const AdEvent& e) { OnEvent(e); };
}

void MediationNetworkAdapter::Start() {
    const AdsHub* hub = AdsHub::Current();
    Sdk().Initialise(hub ? hub->setup.mediationNetworkAppKey : std::string());
}

void MediationNetworkAdapter::OnDestroy() {
    if (AdNetworkRegistry::At(kIndex) != this) return;
    AdNetworkRegistry::Unregister(*this);
    Sdk().onEvent = {};
}

std::string MediationNetworkAdapter::InterstitialTurnLine(float adDelay) const {
    return "IRON SOURCE : Called AdCanShow True with Ad Delay : " + AdLogText::Number(adDelay);
}

void MediationNetworkAdapter::RequestInterstitial() {
    if (Gate().interstitialRequested) return;
    Log::Debug("IRON SOURCE : Requseted");
    Sdk().Load(kInterstitialPlacement);
    Gate().interstitialRequested = true;
}

bool MediationNetworkAdapter::IsInterstitialReady() const {
    return Sdk().IsReady(kInterstitialPlacement);
}

bool MediationNetworkAdapter::ShowInterstitial() {
    Log::Debug("vidkit-script: ShowInterstitialButtonClicked");
    if (!Gate().open) {
        Log::Debug("Ad Called in Lessthan Ad Delay");
        return false;
    }
    if (!Gate().interstitialRequested) return false;
    if (!IsInterstitialReady() || !Sdk().Show(kInterstitialPlacement)) {
        Log::Debug("vidkit-script: IsInterstitialReady - False");
        return false;
    }
    Gate().open = false;
    Gate().interstitialRequested = false;
    ReportInterstitialShown();
    return true;
}

void MediationNetworkAdapter::RequestRewardVideo() {
    Log::Debug("IRON SOURCE : Requseted");
}

bool MediationNetworkAdapter::IsRewardVideoReady() const {
    return Sdk().IsReady(kRewardVideoPlacement);
}

bool MediationNetworkAdapter::ShowRewardVideo() {
    Log::Debug("vidkit-script: ShowRewardedVideoButtonClicked");
    const bool shown = IsRewardVideoReady() && Sdk().Show(kRewardVideoPlacement);
    if (!shown) Log::Debug("vidkit-script: IsRewardedVideoAvailable - False");
    ReportRewardVideoOver();
    return shown;
}

void MediationNetworkAdapter::OnEvent(const AdEvent& e) {
    const std::string code = std::to_string(e.code);
    if (e.format == AdFormat::Interstitial) {
        switch (e.kind) {
        case AdEventKind::Loaded:
            Log::Debug("vidkit-script: I got InterstitialAdReadyEvent");
            break;
        case AdEventKind::FailedToLoad:
            Log::Debug("vidkit-script: I got InterstitialAdLoadFailedEvent, code: ", code,
                       ", description : ", e.message);
            break;
        case AdEventKind::Opened:
            Log::Debug("vidkit-script: I got InterstitialAdOpenedEvent");
            Log::Debug("vidkit-script: I got InterstitialAdShowSucceededEvent");
            break;
        case AdEventKind::ShowFailed:
            Log::Debug("vidkit-script: I got InterstitialAdShowFailedEvent, code :  ", code,
                       ", description : ", e.message);
            break;
        case AdEventKind::Clicked:
            Log::Debug("vidkit-script: I got InterstitialAdClickedEvent");
            break;
        case AdEventKind::Closed:
            Log::Debug("vidkit-script: I got InterstitialAdClosedEvent");
            break;
        default:
            break;
        }
        return;
    }
    switch (e.kind) {
    case AdEventKind::Opened:
        Log::Debug("vidkit-script: I got RewardedVideoAdOpenedEvent");
        break;
    case AdEventKind::Closed:
        Log::Debug("vidkit-script: I got RewardedVideoAdClosedEvent");
        break;
    case AdEventKind::AvailabilityChanged:
        Log::Debug("vidkit-script: I got RewardedVideoAvailabilityChangedEvent, value = ",
                   AdLogText::Flag(e.available));
        break;
    case AdEventKind::Started:
        Log::Debug("vidkit-script: I got RewardedVideoAdStartedEvent");
        break;
    case AdEventKind::Completed:
        Log::Debug("vidkit-script: I got RewardedVideoAdEndedEvent");
        break;
    case AdEventKind::Rewarded:
        Log::Debug("vidkit-script: I got RewardedVideoAdRewardedEvent, amount = ", e.rewardAmount,
                   " name = ", e.rewardType);
        ReportRewardEarned();
        break;
    case AdEventKind::ShowFailed:
        Log::Debug("vidkit-script: I got RewardedVideoAdShowFailedEvent, code :  ", code,
                   ", description : ", e.message);
        break;
    case AdEventKind::Clicked:
        Log::Debug("vidkit-script: I got RewardedVideoAdClickedEvent, name = ", e.placement);
        break;
    default:
        break;
    }
}
