#include "ads/AdsHub.h"

#include <algorithm>
#include <climits>

#include "ads/AdEvents.h"
#include "ads/AdLogText.h"
#include "ads/BannerNetworkAdapter.h"
#include "ads/MediationNetworkAdapter.h"
#include "platform/net/Network.h"
#include "ads/VideoNetworkAdapter.h"
#include "economy/GemWallet.h"
#include "platform/services/Toast.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "services/LocalizedLabels.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(AdsHub::ResetStatics);
    return true;
}();

using AdLogText::Flag;
using AdLogText::Number;

constexpr int kBannerNetwork = 0, kVideoNetwork = 1, kMediationNetwork = 2;

const std::vector<int>* InterstitialOrder() {
    const RemoteConfig* c = RemoteConfig::Get();
    return c ? &c->interstitialOrder : nullptr;
}
const std::vector<int>* RewardVideoOrder() {
    const RemoteConfig* c = RemoteConfig::Get();
    return c ? &c->rewardVideoOrder : nullptr;
}

// The network at a turn of an order; -1 for no turn yet, or past the end of the order.
int InTurn(const std::vector<int>* order, int turn) {
    if (!order || turn < 0 || turn >= static_cast<int>(order->size())) return -1;
    return (*order)[static_cast<size_t>(turn)];
}

// The next position of a rotation: one further, back to 0 after the last.
int Advance(int turn, const std::vector<int>* order) {
    const int length = order ? static_cast<int>(order->size()) : 0;
    return turn < length - 1 ? turn + 1 : 0;
}

bool Allows(InterstitialPage page) {
    const RemoteConfig* c = RemoteConfig::Get();
    if (!c) return false;
    const int value = static_cast<int>(page);
    return std::find(c->interstitialPages.begin(), c->interstitialPages.end(), value) !=
           c->interstitialPages.end();
}

// Without a wallet in the scene (between scenes, the start-up) the gems still reach the store.
constexpr const char* kGemsKey = "TotalGems";
} // namespace

InterstitialPage InterstitialPageFromName(std::string_view name) {
    if (name == "Menu") return InterstitialPage::Menu;
    if (name == "Upgrade") return InterstitialPage::Upgrade;
    if (name == "LevelSelection") return InterstitialPage::LevelSelection;
    if (name == "LC") return InterstitialPage::LevelComplete;
    if (name == "LF") return InterstitialPage::LevelFailed;
    return InterstitialPage::None;
}

std::string_view RewardVideoKindName(RewardVideoKind kind) {
    switch (kind) {
    case RewardVideoKind::None:
        return "None";
    case RewardVideoKind::FreeCoins:
        return "FreeCoins";
    case RewardVideoKind::Upgrade:
        return "Upgrade";
    case RewardVideoKind::GameResume:
        return "GameResume";
    case RewardVideoKind::DoubleReward:
        return "DoubleReward";
    case RewardVideoKind::DailyBonusDouble:
        return "DailyBonusDouble";
    }
    return "None";
}

RewardVideoKind RewardVideoKindFromControl(int value) {
    switch (value) {
    case 0:
        return RewardVideoKind::FreeCoins;
    case 1:
        return RewardVideoKind::Upgrade;
    case 2:
        return RewardVideoKind::GameResume;
    case 3:
        return RewardVideoKind::DoubleReward;
    case 4:
        return RewardVideoKind::DailyBonusDouble;
    default:
        return RewardVideoKind::None;
    }
}

AdsHub* AdsHub::Get() {
    if (!published_) published_ = FindObjectOfType<AdsHub>(true);
    return published_;
}

void AdsHub::Awake() {
    (void)kRegistered;
    if (published_ && published_ != this) {
        // Exactly one hub: a second one (a start-up scene built again) goes at once.
        GameObject::Destroy(gameObject());
        return;
    }
    published_ = this;
    Application::SetScreenSleep(false);
    DontDestroyOnLoad(gameObject());
}

void AdsHub::OnDestroy() {
    if (published_ != this) return;
    published_ = nullptr;
}

int AdsHub::InterstitialNetworkInTurn() {
    return InTurn(InterstitialOrder(), interstitialTurn);
}

int AdsHub::RewardVideoNetworkInTurn() {
    return InTurn(RewardVideoOrder(), rewardVideoTurn);
}

// ---- Interstitials ----

void AdsHub::AdvanceInterstitialTurn() {
    interstitialTurn = Advance(interstitialTurn, InterstitialOrder());
    Log::Info("Intesrtitial Count : " + std::to_string(interstitialTurn));
}

void AdsHub::RequestInterstitial() {
    AdvanceInterstitialTurn();
    ScheduleRequestCycle(InterstitialNetworkInTurn());
}

void AdsHub::ScheduleRequestCycle(int network) {
    const float d = AdDelay();
    switch (network) {
    case kBannerNetwork:
        Invoke(&AdsHub::RequestBannerNetworkInterstitial, d * 0.5f);
        Invoke(&AdsHub::CheckBannerNetworkInterstitial, d / 1.3f);
        Invoke(&AdsHub::OpenBannerNetworkGate, d);
        Log::Info("AdMob : Called AdCanShow True with Ad Delay" + Number(d));
        break;
    case kVideoNetwork:
        Log::Info("VIDKIT SKIPPABLE AD : Requseted");
        Invoke(&AdsHub::CheckVideoNetworkInterstitial, d / 1.3f);
        break;
    case kMediationNetwork:
        Invoke(&AdsHub::RequestMediationInterstitial, d * 0.5f);
        Invoke(&AdsHub::CheckMediationInterstitial, d / 1.3f);
        Invoke(&AdsHub::OpenMediationGate, d);
        Log::Info("IRON SOURCE : Called AdCanShow True with Ad Delay : " + Number(d));
        break;
    default:
        break;
    }
}

void AdsHub::RequestBannerNetworkInterstitial() {
    if (bannerNetworkRequestSent) return;
    Log::Info("AdMob : Requseted");
    if (BannerNetworkAdapter* a = BannerNetworkAdapter::Current()) a->RequestInterstitial();
    bannerNetworkRequestSent = true;
}

void AdsHub::RequestMediationInterstitial() {
    if (mediationRequestSent) return;
    Log::Info("IRON SOURCE : Requseted");
    if (MediationNetworkAdapter* a = MediationNetworkAdapter::Current()) a->RequestInterstitial();
    mediationRequestSent = true;
}

void AdsHub::CheckBannerNetworkInterstitial() {
    const BannerNetworkAdapter* a = BannerNetworkAdapter::Current();
    if (a && a->IsInterstitialReady()) {
        Log::Info("ADMOB INTERTESTIALL IS READY SHOW");
        return;
    }
    Log::Info("ADMOB INTERTESTIALL IS NOT READY FOUND AT " + Number(AdDelay() / 1.3f) + " SEC");
    RequestImmediateFallback();
}

void AdsHub::CheckVideoNetworkInterstitial() {
    const VideoNetworkAdapter* a = VideoNetworkAdapter::Current();
    if (a && a->IsInterstitialVideoReady()) {
        Log::Info("VIDKIT INTERTESTIALL IS READY SHOW");
        return;
    }
    Log::Info("VIDKIT INTERTESTIALL IS NOT READY FOUND AT " + Number(AdDelay() / 1.3f) + " SEC");
    RequestImmediateFallback();
}

void AdsHub::CheckMediationInterstitial() {
    const MediationNetworkAdapter* a = MediationNetworkAdapter::Current();
    if (a && a->IsInterstitialReady()) {
        Log::Info("IRON INTERTESTIALL IS READY SHOW");
        return;
    }
    Log::Info("IRON INTERTESTIALL IS NOT READY FOUND AT " + Number(AdDelay() / 1.3f) + " SEC");
    RequestImmediateFallback();
}

void AdsHub::RequestImmediateFallback() {
    bannerNetworkRequestSent = false;
    mediationRequestSent = false;
    AdvanceInterstitialTurn();
    ScheduleImmediateRequest(InterstitialNetworkInTurn());
}

void AdsHub::ScheduleImmediateRequest(int network) {
    // No readiness check follows: the rotation stays on this network until the next cycle.
    switch (network) {
    case kBannerNetwork:
        Invoke(&AdsHub::RequestBannerNetworkInterstitial, 0.0f);
        Invoke(&AdsHub::OpenBannerNetworkGate, 0.0f);
        break;
    case kVideoNetwork:
        Log::Info("VIDKIT SKIPPABLE AD : Requseted");
        break;
    case kMediationNetwork:
        Invoke(&AdsHub::RequestMediationInterstitial, 0.0f);
        Invoke(&AdsHub::OpenMediationGate, 0.0f);
        break;
    default:
        break;
    }
}

void AdsHub::OpenBannerNetworkGate() {
    bannerNetworkGateOpen = true;
}

void AdsHub::OpenMediationGate() {
    mediationGateOpen = true;
}

void AdsHub::OpenVideoNetworkGate() {
    videoNetworkGateOpen = true;
}

void AdsHub::CallInterstitial(InterstitialPage page, float delay, int /*levelNumber*/) {
    if (!Allows(page)) return;
    switch (page) {
    case InterstitialPage::Menu:
        Invoke(&AdsHub::ShowInterstitialInTurn, delay);
        Log::Info("Ad @ MENU");
        break;
    case InterstitialPage::Upgrade:
    case InterstitialPage::LevelSelection:
        Invoke(&AdsHub::ShowInterstitialInTurn, delay);
        break;
    case InterstitialPage::LevelComplete:
        Invoke(&AdsHub::ShowInterstitialInTurn, RemoteConfig::gameOverAdDelay + delay);
        break;
    case InterstitialPage::LevelFailed:
        Invoke(&AdsHub::ShowInterstitialInTurn, RemoteConfig::levelFailedAdDelay + delay);
        break;
    case InterstitialPage::None:
        break;
    }
}

void AdsHub::ShowInterstitialInTurn() {
    // The current turn: showing does not move the rotation by itself.
    ShowInterstitialFrom(InterstitialNetworkInTurn());
}

bool AdsHub::TryInterstitial(int network) {
    switch (network) {
    case kBannerNetwork: {
        BannerNetworkAdapter* a = BannerNetworkAdapter::Current();
        return a && a->ShowInterstitial();
    }
    case kVideoNetwork: {
        VideoNetworkAdapter* a = VideoNetworkAdapter::Current();
        return a && a->ShowInterstitialVideo();
    }
    case kMediationNetwork: {
        MediationNetworkAdapter* a = MediationNetworkAdapter::Current();
        return a && a->ShowInterstitial();
    }
    default:
        return false;
    }
}

bool AdsHub::ShowInterstitialFrom(int network) {
    int tries[3];
    const char* allEmpty = nullptr;
    const char* secondNetworkState = " IRON REQUEST STATE : ";
    switch (network) {
    case kBannerNetwork:
        tries[0] = kBannerNetwork, tries[1] = kVideoNetwork, tries[2] = kMediationNetwork;
        allEmpty = "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 0 ";
        break;
    case kVideoNetwork:
        tries[0] = kVideoNetwork, tries[1] = kBannerNetwork, tries[2] = kMediationNetwork;
        allEmpty = "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 1";
        secondNetworkState = " IORN REQUEST STATE : ";
        break;
    case kMediationNetwork:
        tries[0] = kMediationNetwork, tries[1] = kBannerNetwork, tries[2] = kVideoNetwork;
        allEmpty = "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 2";
        break;
    default:
        return false;
    }
    for (const int n : tries)
        if (TryInterstitial(n)) return true;
    Log::Info(allEmpty);
    Log::Info(std::string(" ADMOB REQUEST STATE : ") + Flag(bannerNetworkRequestSent));
    Log::Info(secondNetworkState + std::string(Flag(mediationRequestSent)));
    return false;
}

bool AdsHub::IsInterstitialReady() const {
    if (!Network::Reachable()) return false;
    const BannerNetworkAdapter* b = BannerNetworkAdapter::Current();
    const VideoNetworkAdapter* v = VideoNetworkAdapter::Current();
    const MediationNetworkAdapter* m = MediationNetworkAdapter::Current();
    return (b && b->IsInterstitialReady()) || (v && v->IsInterstitialVideoReady()) ||
           (m && m->IsInterstitialReady());
}

// ---- Banner ----

void AdsHub::ShowBannerAd(bool show) {
    BannerNetworkAdapter* a = BannerNetworkAdapter::Current();
    if (!show) {
        if (a && a->DestroyBanner()) Log::Info("Destroying Banner");
        return;
    }
    if (!bannerMayRequest) return;
    if (a) a->RequestBanner(bannerPosition);
    bannerMayRequest = false;
    Invoke(&AdsHub::RefreshBanner, static_cast<float>(bannerRefreshSeconds));
    Log::Info("Requesting Banner");
}

void AdsHub::RefreshBanner() {
    bannerMayRequest = true;
    if (bannerAutoRefresh) ShowBannerAd(true);
}

// ---- Rewarded videos ----

void AdsHub::CallRewardVideo(int controlValue) {
    rewardVideoKind = RewardVideoKindFromControl(controlValue);
    ShowRewardVideo();
}

void AdsHub::ShowRewardVideo() {
    ShowRewardVideoFrom(RewardVideoNetworkInTurn());
}

void AdsHub::ShowVideoNetworkRewardVideo() {
    if (VideoNetworkAdapter* a = VideoNetworkAdapter::Current()) a->ShowRewardVideo();
}

void AdsHub::AdvanceRewardVideoTurn() {
    rewardVideoTurn = Advance(rewardVideoTurn, RewardVideoOrder());
    Log::Info("Reward Video Count : " + std::to_string(rewardVideoTurn));
}

void AdsHub::RequestRewardVideo() {
    AdvanceRewardVideoTurn();
    RequestRewardVideoFrom(RewardVideoNetworkInTurn());
}

void AdsHub::RequestRewardVideoFrom(int network) {
    switch (network) {
    case kBannerNetwork:
        RequestBannerNetworkRewardVideo();
        break;
    case kVideoNetwork:
        Log::Info("VIDKIT REWARD VIDEO : Requseted");
        break;
    case kMediationNetwork:
        Log::Info("IRON SOURCE : Requseted");
        break;
    default:
        break;
    }
}

void AdsHub::RequestBannerNetworkRewardVideo() {
    if (bannerNetworkRewardVideoRequested) return;
    Log::Info("AdMob : Reward Video Requseted");
    if (BannerNetworkAdapter* a = BannerNetworkAdapter::Current()) a->RequestRewardVideo();
    bannerNetworkRewardVideoRequested = true;
}

bool AdsHub::TryRewardVideo(int network) {
    switch (network) {
    case kBannerNetwork: {
        BannerNetworkAdapter* a = BannerNetworkAdapter::Current();
        return a && a->ShowRewardVideo();
    }
    case kVideoNetwork: {
        VideoNetworkAdapter* a = VideoNetworkAdapter::Current();
        return a && a->ShowRewardVideo();
    }
    case kMediationNetwork: {
        MediationNetworkAdapter* a = MediationNetworkAdapter::Current();
        return a && a->ShowRewardVideo();
    }
    default:
        return false;
    }
}

bool AdsHub::ShowRewardVideoFrom(int network) {
    // Unlike the interstitials, network 1's fallback is network 2 before network 0.
    int tries[3];
    const char* allEmpty = nullptr;
    switch (network) {
    case kBannerNetwork:
        tries[0] = kBannerNetwork, tries[1] = kVideoNetwork, tries[2] = kMediationNetwork;
        allEmpty = "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 0";
        break;
    case kVideoNetwork:
        tries[0] = kVideoNetwork, tries[1] = kMediationNetwork, tries[2] = kBannerNetwork;
        allEmpty = "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 1";
        break;
    case kMediationNetwork:
        tries[0] = kMediationNetwork, tries[1] = kBannerNetwork, tries[2] = kVideoNetwork;
        allEmpty = "ADS : ALL VIDEOS ARE NOT AVAILABLE :  CASE 2";
        break;
    default:
        return false;
    }
    for (const int n : tries)
        if (TryRewardVideo(n)) return true;
    Log::Info(allEmpty);
    return false;
}

bool AdsHub::IsRewardVideoReady() const {
    if (!Network::Reachable()) return false;
    const BannerNetworkAdapter* b = BannerNetworkAdapter::Current();
    const VideoNetworkAdapter* v = VideoNetworkAdapter::Current();
    const MediationNetworkAdapter* m = MediationNetworkAdapter::Current();
    return (b && b->IsRewardVideoReady()) || (v && v->IsRewardVideoReady()) || (m && m->IsRewardVideoReady());
}

void AdsHub::RewardVideoWatched() {
    switch (rewardVideoKind) {
    case RewardVideoKind::FreeCoins: {
        Log::Info("ADS : REWARD VIDEO SUCCESS : FREE COINS");
        SetCoins(watchVideoReward);
        Track(TrackingEvent::RewardVideoCoins);
        const TagReplacement gems{"{gems}", std::to_string(watchVideoReward)};
        Toast::Show(LocalizedLabels::TextOr("toast_video_reward",
                                            "Reward Video Success, {gems} Gems are added Successfully",
                                            std::span(&gems, 1)));
        break;
    }
    case RewardVideoKind::Upgrade:
        Log::Info("ADS : REWARD VIDEO SUCCESS : UPGRADE UNLOCK");
        Track(TrackingEvent::RewardVideoUpgrade);
        break;
    case RewardVideoKind::GameResume:
        AdEvents::reviveEarned();
        Log::Info("ADS : REWARD VIDEO SUCCESS : GAME RESUME");
        Track(TrackingEvent::RewardVideoRevive);
        break;
    case RewardVideoKind::DoubleReward:
        Log::Info("ADS : REWARD VIDEO SUCCESS : DOUBLE REWARD");
        Track(TrackingEvent::RewardVideoDouble);
        break;
    case RewardVideoKind::DailyBonusDouble:
        AdEvents::dailyBonusDoubled();
        Log::Info("ADS : REWARD VIDEO SUCCESS : DAILY DOUBLE REWARD");
        Track(TrackingEvent::RewardVideoDouble);
        break;
    case RewardVideoKind::None:
        break;
    }
}

void AdsHub::SetCoins(int gems, bool withToast) {
    if (GemWallet* wallet = GemWallet::Instance) {
        wallet->AddGems(gems);
    } else {
        const long long sum = static_cast<long long>(Prefs::GetInt(kGemsKey, 0)) + gems;
        Prefs::SetInt(kGemsKey, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    if (!withToast) return;
    const TagReplacement amount{"{gems}", std::to_string(gems)};
    Toast::Show(LocalizedLabels::TextOr("toast_gems_added", "{gems} Gems are added Successfully",
                                        std::span(&amount, 1)));
}

void AdsHub::Track(TrackingEvent event) {
    if (onTrackingEvent) onTrackingEvent(event, 0);
}

// ---- The start-up ----

void AdsHub::LoadMenu() {
    SceneManager::LoadScene(menuSceneName);
}

void AdsHub::LoadMenuAfter(float seconds) {
    Invoke(&AdsHub::LoadMenu, seconds);
}

void AdsHub::ResetStatics() {
    published_ = nullptr;
    interstitialTurn = -1;
    rewardVideoTurn = -1;
    bannerNetworkGateOpen = true;
    videoNetworkGateOpen = true;
    mediationGateOpen = true;
    bannerNetworkRequestSent = false;
    mediationRequestSent = false;
    bannerNetworkRewardVideoRequested = false;
    bannerMayRequest = true;
    onTrackingEvent = {};
}
