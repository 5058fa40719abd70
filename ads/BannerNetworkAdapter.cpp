/*
 * Turns the hub's requests into calls on the simulated SDK, and the SDK's events into log lines
 * and calls back to the hub. Awake has to come first: it names the units, registers them as
 * placements and installs the event handler that later loads report to, after which Start
 * initialises the SDK. Interstitials and rewarded videos are paced by static flags on AdsHub,
 * which this code shares with the hub. The banner needs only one bool here, and its visibility is
 * worked out again on each Update.
 */
#include "ads/BannerNetworkAdapter.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
constexpr int kIndex = 0;
// The game's rule for when the banner may show is the game's: a new game (a test) starts without it.
const bool kRegistered = [] {
    // An empty function means no restriction, so after a reset a banner may show until a rule is
    // installed again.
    RegisterProcessReset([] { BannerNetworkAdapter::bannerWanted = {}; });
    return true;
}();
SimulatedAdNetwork& Sdk() {
    return SimulatedAdNetwork::Get(kIndex);
}
// An empty id leaves the default name in place, so the three units keep distinct names even when
// the hub has none configured.
void Name(std::string& unit, const std::string& id) {
    if (!id.empty()) unit = id;
}
} // namespace

void BannerNetworkAdapter::Awake() {
    (void)kRegistered;
    // The last adapter to awake takes over from any earlier one; OnDestroy compares against this
    // pointer.
    current_ = this;
    if (const AdsHub* hub = AdsHub::Get()) {
        Name(interstitialUnit_, hub->bannerNetworkInterstitialId);
        Name(rewardVideoUnit_, hub->bannerNetworkRewardVideoId);
        Name(bannerUnit_, hub->bannerNetworkBannerId);
    }
    SimulatedAdNetwork& sdk = Sdk();
    // Registration has to follow the naming above, because later loads, shows and readiness checks
    // address the SDK by these same strings.
    sdk.AddPlacement(interstitialUnit_, AdFormat::Interstitial);
    sdk.AddPlacement(rewardVideoUnit_, AdFormat::RewardedVideo, false, 1, "Reward");
    sdk.AddPlacement(bannerUnit_, AdFormat::Banner);
    // The handler captures this adapter, so it must not outlive it; OnDestroy clears it. Assigning
    // it also replaces the handler of an earlier adapter.
    sdk.onEvent = [this](const AdEvent& e) { OnEvent(e); };
}

void BannerNetworkAdapter::Start() {
    // No ad is loaded here: the first loads come from the hub.
    const AdsHub* hub = AdsHub::Get();
    Sdk().Initialise(hub ? hub->bannerNetworkAppId : std::string());
}

void BannerNetworkAdapter::Update() {
    if (!bannerView_) return;
    // The rule is asked on each update, so the banner follows it without being loaded again.
    const bool wanted = !bannerWanted || bannerWanted();
    Sdk().SetBannerHidden(BannerUnit(), !wanted);
}

void BannerNetworkAdapter::OnDestroy() {
    // When a newer adapter has taken over in Awake, the pointer and the event handler belong to
    // that one and must survive this destruction.
    if (current_ != this) return;
    current_ = nullptr;
    Sdk().onEvent = {};
}

void BannerNetworkAdapter::RequestBanner(BannerPosition position) {
    SimulatedAdNetwork& sdk = Sdk();
    if (bannerView_) sdk.Destroy(BannerUnit());
    sdk.SetBannerEdge(BannerUnit(), position == BannerPosition::Top ? BannerEdge::Top : BannerEdge::Bottom);
    // The hidden state is set before the load instead of being left to the next Update, so a
    // banner requested while the rule says no starts out hidden.
    sdk.SetBannerHidden(BannerUnit(), bannerWanted && !bannerWanted());
    sdk.Load(BannerUnit());
    // Records that a banner was requested, not that it loaded: a failed load leaves it true, and
    // DestroyBanner then still returns true.
    bannerView_ = true;
}

bool BannerNetworkAdapter::DestroyBanner() {
    if (!bannerView_) return false;
    Sdk().Destroy(BannerUnit());
    bannerView_ = false;
    return true;
}

void BannerNetworkAdapter::RequestInterstitial() {
    Sdk().Load(InterstitialUnit());
    // ShowInterstitial refuses until this is up. It marks the request only; whether the ad has
    // loaded is asked separately.
    AdsHub::bannerNetworkRequestSent = true;
    Log::Info("AdMob : Requseted is Done");
}

bool BannerNetworkAdapter::IsInterstitialReady() const {
    return Sdk().IsReady(InterstitialUnit());
}

bool BannerNetworkAdapter::ShowInterstitial() {
    if (!AdsHub::bannerNetworkGateOpen || !AdsHub::bannerNetworkRequestSent) return false;
    // Show is tried only on a ready unit, and its own refusal counts as not ready too. Neither
    // flag changes on this path, so a later call can try again without a new request.
    if (!IsInterstitialReady() || !Sdk().Show(InterstitialUnit())) {
        Log::Info("AdMob Interstitial is not ready yet : Looking For Next Type Ad");
        return false;
    }
    // Lowered before the hub is asked for the next ad: if that request comes back to this adapter,
    // RequestInterstitial raises the flag again, and lowering it afterwards would lose that.
    AdsHub::bannerNetworkRequestSent = false;
    if (AdsHub* hub = AdsHub::Get()) hub->RequestInterstitial();
    // Nothing in this class opens the gate again, so the next show waits until it is opened from
    // elsewhere.
    AdsHub::bannerNetworkGateOpen = false;
    Log::Info("AdMob : Show Ad Here");
    return true;
}

void BannerNetworkAdapter::RequestRewardVideo() {
    Sdk().Load(RewardVideoUnit());
}

bool BannerNetworkAdapter::IsRewardVideoReady() const {
    return Sdk().IsReady(RewardVideoUnit());
}

bool BannerNetworkAdapter::ShowRewardVideo() {
    if (!IsRewardVideoReady() || !Sdk().Show(RewardVideoUnit())) {
        Log::Info("Reward based video ad is not ready yet");
        return false;
    }
    // Reached only after a successful show. No new video is asked for here; that happens when the
    // Closed event arrives.
    AdsHub::bannerNetworkRewardVideoRequested = false;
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
        Log::Info("HandleAdLoaded event received");
        break;
    case AdEventKind::FailedToLoad:
        Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
        break;
    case AdEventKind::Clicked:
        Log::Info("HandleAdOpened event received");
        break;
    case AdEventKind::Closed:
        Log::Info("HandleAdClosed event received");
        break;
    case AdEventKind::LeftApplication:
        Log::Info("HandleAdLeftApplication event received");
        break;
    default:
        break;
    }
}

// These events are only logged. The follow-up request was already made in ShowInterstitial, and a
// failed load leaves the request flag up.
void BannerNetworkAdapter::OnInterstitialEvent(const AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log::Info("HandleInterstitialLoaded event received");
        break;
    case AdEventKind::FailedToLoad:
        Log::Info("HandleInterstitialFailedToLoad event received with message: " + e.message);
        break;
    case AdEventKind::Opened:
        Log::Info("HandleInterstitialOpened event received");
        break;
    case AdEventKind::Closed:
        Log::Info("HandleInterstitialClosed event received");
        break;
    case AdEventKind::LeftApplication:
        Log::Info("HandleInterstitialLeftApplication event received");
        break;
    default:
        break;
    }
}

void BannerNetworkAdapter::OnRewardVideoEvent(const AdEvent& e) {
    AdsHub* hub = AdsHub::Get();
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log::Info("HandleRewardBasedVideoLoaded event received");
        break;
    case AdEventKind::FailedToLoad:
        Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
        // The request is over: a later turn of this network may ask again.
        AdsHub::bannerNetworkRewardVideoRequested = false;
        if (hub) hub->RequestRewardVideo();
        break;
    case AdEventKind::Opened:
        Log::Info("HandleRewardBasedVideoOpened event received");
        break;
    case AdEventKind::Started:
        Log::Info("HandleRewardBasedVideoStarted event received");
        break;
    case AdEventKind::Closed:
        Log::Info("HandleRewardBasedVideoClosed event received");
        // The next video is requested on closing, whether or not a reward was earned; the reward
        // itself is passed on only by the Rewarded event.
        if (hub) hub->RequestRewardVideo();
        break;
    case AdEventKind::Rewarded:
        Log::Info("HandleRewardBasedVideoRewarded event received for " + std::to_string(e.rewardAmount) +
                  " " + e.rewardType);
        if (hub) hub->RewardVideoWatched();
        break;
    case AdEventKind::LeftApplication:
        Log::Info("HandleRewardBasedVideoLeftApplication event received");
        break;
    default:
        break;
    }
}
