#include "ads/BannerNetworkAdapter.h"

#include "ads/AdEvents.h"
#include "ads/AdGates.h"
#include "ads/AdLogText.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/log/Log.h"

namespace {
constexpr int kIndex = BannerNetworkAdapter::kIndex;
AdGate& Gate() {
    return AdGates::Of(kIndex);
}
SimulatedAdNetwork& Sdk() {
    return SimulatedAdNetwork::Get(kIndex);
}
void Name(std::string& unit, const std::string& id) {
    if (!id.empty()) unit = id;
}
} // namespace

void BannerNetworkAdapter::Awake() {
    if (const AdsHub* hub = AdsHub::Current()) {
        Name(interstitialUnit_, hub->setup.bannerNetworkInterstitialId);
        Name(rewardVideoUnit_, hub->setup.bannerNetworkRewardVideoId);
        Name(bannerUnit_, hub->setup.bannerNetworkBannerId);
    }
    SimulatedAdNetwork& sdk = Sdk();
    sdk.AddPlacement(interstitialUnit_, AdFormat::Interstitial);
    sdk.AddPlacement(rewardVideoUnit_, AdFormat::RewardedVideo, false, 1, "Reward");
    sdk.AddPlacement(bannerUnit_, AdFormat::Banner);
    sdk.onEvent = [this](const AdEvent& e) { OnEvent(e); };
}

void BannerNetworkAdapter::Start() {
    // No ad is loaded here: the first loads come from the hub.
    const AdsHub* hub = AdsHub::Current();
    Sdk().Initialise(hub ? hub->setup.bannerNetworkAppId : std::string());
}

void BannerNetworkAdapter::Update() {
    if (!bannerView_) return;
    Sdk().SetBannerHidden(BannerUnit(), !AdEvents::bannerMayShow());
}

void BannerNetworkAdapter::OnDestroy() {
    if (AdNetworkRegistry::At(kIndex) != this) return;
    AdNetworkRegistry::Unregister(*this);
    Sdk().onEvent = {};
}

std::string BannerNetworkAdapter::InterstitialTurnLine(float adDelay) const {
    return "AdMob : Called AdCanShow True with Ad Delay" + AdLogText::Number(adDelay);
}

void BannerNetworkAdapter::RequestBanner(BannerPosition position) {
    SimulatedAdNetwork& sdk = Sdk();
    if (bannerView_) sdk.Destroy(BannerUnit());
    sdk.SetBannerEdge(BannerUnit(), position == BannerPosition::Top ? BannerEdge::Top : BannerEdge::Bottom);
    sdk.SetBannerHidden(BannerUnit(), !AdEvents::bannerMayShow());
    sdk.Load(BannerUnit());
    bannerView_ = true;
}

bool BannerNetworkAdapter::DestroyBanner() {
    if (!bannerView_) return false;
    Sdk().Destroy(BannerUnit());
    bannerView_ = false;
    return true;
}

void BannerNetworkAdapter::RequestInterstitial() {
    if (Gate().interstitialRequested) return;
    Log::Debug("AdMob : Requseted");
    Sdk().Load(InterstitialUnit());
    Gate().interstitialRequested = true;
    Log::Debug("AdMob : Requseted is Done");
}

bool BannerNetworkAdapter::IsInterstitialReady() const {
    return Sdk().IsReady(InterstitialUnit());
}

bool BannerNetworkAdapter::ShowInterstitial() {
    if (!Gate().open || !Gate().interstitialRequested) return false;
    if (!IsInterstitialReady() || !Sdk().Show(InterstitialUnit())) {
        Log::Debug("AdMob Interstitial is not ready yet : Looking For Next Type Ad");
        return false;
    }
    Gate().interstitialRequested = false;
    ReportInterstitialShown();
    Gate().open = false;
    Log::Debug("AdMob : Show Ad Here");
    return true;
}

void BannerNetworkAdapter::RequestRewardVideo() {
    if (Gate().rewardVideoRequested) return;
    Log::Debug("AdMob : Reward Video Requseted");
    Sdk().Load(RewardVideoUnit());
    Gate().rewardVideoRequested = true;
}

bool BannerNetworkAdapter::IsRewardVideoReady() const {
    return Sdk().IsReady(RewardVideoUnit());
}

bool BannerNetworkAdapter::ShowRewardVideo() {
    if (!IsRewardVideoReady() || !Sdk().Show(RewardVideoUnit())) {
        Log::Debug("Reward based video ad is not ready yet");
        return false;
    }
    Gate().rewardVideoRequested = false;
    return true;
}

void BannerNetworkAdapter::OnEvent(const AdEvent& e) {
    switch (e.format) {
    case AdFormat::Banner:
        OnBannerEvent(e);
        break;
    case AdFormat::Interstitial:
        OnInterstitialEvent(e);
        break;
    case AdFormat::RewardedVideo:
        OnRewardVideoEvent(e);
        break;
    }
}

void BannerNetworkAdapter::OnBannerEvent(const AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log::Debug("HandleAdLoaded event received");
        break;
    case AdEventKind::FailedToLoad:
        Log::Debug("HandleFailedToReceiveAd event received with message: ", e.message);
        break;
    case AdEventKind::Clicked:
        Log::Debug("HandleAdOpened event received");
        break;
    case AdEventKind::Closed:
        Log::Debug("HandleAdClosed event received");
        break;
    case AdEventKind::LeftApplication:
        Log::Debug("HandleAdLeftApplication event received");
        break;
    default:
        break;
    }
}

void BannerNetworkAdapter::OnInterstitialEvent(const AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log::Debug("HandleInterstitialLoaded event received");
        break;
    case AdEventKind::FailedToLoad:
        Log::Debug("HandleInterstitialFailedToLoad event received with message: ", e.message);
        break;
    case AdEventKind::Opened:
        Log::Debug("HandleInterstitialOpened event received");
        break;
    case AdEventKind::Closed:
        Log::Debug("HandleInterstitialClosed event received");
        break;
    case AdEventKind::LeftApplication:
        Log::Debug("HandleInterstitialLeftApplication event received");
        break;
    default:
        break;
    }
}

void BannerNetworkAdapter::OnRewardVideoEvent(const AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log::Debug("HandleRewardBasedVideoLoaded event received");
        ReportRewardVideoLoaded();
        break;
    case AdEventKind::FailedToLoad:
        Log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: ", e.message);
        // The request is over: a later turn of this network may ask again, after a wait.
        Gate().rewardVideoRequested = false;
        ReportRewardVideoLoadFailed();
        break;
    case AdEventKind::Opened:
        Log::Debug("HandleRewardBasedVideoOpened event received");
        break;
    case AdEventKind::Started:
        Log::Debug("HandleRewardBasedVideoStarted event received");
        break;
    case AdEventKind::Closed:
        Log::Debug("HandleRewardBasedVideoClosed event received");
        ReportRewardVideoOver();
        break;
    case AdEventKind::Rewarded:
        Log::Debug("HandleRewardBasedVideoRewarded event received for ", e.rewardAmount, " ", e.rewardType);
        ReportRewardEarned();
        break;
    case AdEventKind::LeftApplication:
        Log::Debug("HandleRewardBasedVideoLeftApplication event received");
        break;
    default:
        break;
    }
}
