#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/RemoteConfig.h"
#include "platform/engine/Behaviour.h"

// Not consulted: the banner is always requested in the network's adaptive size.
enum class BannerSize : int {
    Banner = 0,
    LargeBanner = 1,
    MediumRectangle = 2,
    FullBanner = 3,
    Leaderboard = 4,
    Smart = 5
};
enum class BannerPosition : int { Top = 0, Bottom = 1 };

// The pages at which a screen may ask for an interstitial; the per-game document's showpages lists
// the allowed ones. This game uses Menu (the home screen) and LevelComplete (the game over, "LC").
enum class InterstitialPage : int {
    None = 0,
    Menu = 1,
    Upgrade = 2,
    LevelSelection = 3,
    LevelComplete = 4, // "LC"
    LevelFailed = 5,   // "LF"
};
// "Menu", "LC" and the other page names the screens pass; None for anything else.
InterstitialPage InterstitialPageFromName(std::string_view name);

// What a rewarded video grants once watched to the end.
enum class RewardVideoKind : int {
    None = 0,
    FreeCoins = 1,
    Upgrade = 2,
    GameResume = 3,
    DoubleReward = 4,
    DailyBonusDouble = 5,
};
std::string_view RewardVideoKindName(RewardVideoKind kind);
// The value a rewarded-video control passes (0 FreeCoins ... 4 DailyBonusDouble); None otherwise.
RewardVideoKind RewardVideoKindFromControl(int value);

// The analytics events of the ads layer.
enum class TrackingEvent : int {
    ReachedLevel = 0,
    ClickMenuAd = 1,
    ClickMiniMoreGames = 2,
    ClickMoreGames = 3,
    ClickShare = 4,
    ClickRate = 5,
    RewardVideoDouble = 6,
    RewardVideoUpgrade = 7,
    RewardVideoRevive = 8,
    RewardVideoCoins = 9,
    PromoCodeUsed = 10,
};

// The ads hub: the one persistent object through which the game reaches advertising. Lives in
// the start-up scene, survives every scene load (exactly one exists), holds the setup values of the
// ads layer, runs the menu load that ends the start-up, rotates interstitials and rewarded videos
// over the three ad networks (0 the banner network, 1 the video network, 2 the mediation network,
// each behind its adapter), keeps the banner, and grants the rewards of watched videos. Its delayed
// steps run on itself on the scaled game clock, so they wait while the game is paused and survive
// every scene load.
class AdsHub : public Behaviour {
  public:
    // ---- Setup values, set when the start-up scene is assembled ----
    GameCategory gameCategory = GameCategory::Casual;
    GameOrientation gameOrientation = GameOrientation::Portrait;
    // Built-in copies (resource names; a trailing ".xml" is dropped before use) and server addresses
    // of the main and per-game documents. An empty address means "read the built-in copy at once".
    std::string mainDocumentName;
    std::string mainDocumentUrl;
    std::string gameDocumentName;
    std::string gameDocumentUrl;
    bool bannerAutoRefresh = true;
    // The scene loaded at the end of the start-up.
    std::string menuSceneName = "Game";
    // Network 0 (banner/interstitial/rewarded): app and unit ids.
    std::string bannerNetworkAppId;
    std::string bannerNetworkInterstitialId;
    std::string bannerNetworkRewardVideoId;
    std::string bannerNetworkBannerId;
    BannerSize bannerSize = BannerSize::Smart;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    // Network 1 (video) game id and network 2 (mediation) app key.
    std::string videoNetworkGameId;
    std::string mediationNetworkAppKey;
    // Attribution id.
    std::string attributionId;
    // The ad delay, seconds: this value first, then the per-game document's adtoaddelay.
    float interstitialDelay = 6.0f;
    int bannerRefreshSeconds = 45;
    // Games-service ids: ten achievement slots and one leaderboard.
    std::vector<std::string> achievementIds;
    std::string leaderboardId;
    // Gems for a social follow and for a free-gems video.
    int socialReward = 0;
    int watchVideoReward = 0;
    // Social pages.
    std::string facebookUrl;
    std::string instagramUrl;
    std::string twitterUrl;
    std::string youTubeUrl;

    // ---- Written by the configuration reader ----
    // The push-service app id for this game's category (OneSignalIds/OneSignalId_<category>).
    std::string pushAppId;

    // ---- The rotations' state, process-wide ----
    // Where each rotation stands: an index into the document's order, -1 before the first turn.
    static inline int interstitialTurn = -1;
    static inline int rewardVideoTurn = -1;
    // The gates: a network shows an interstitial only while its gate is open. A show shuts it;
    // networks 0 and 2 open again one ad delay after the rotation next lands on them, network 1 one
    // ad delay after its own show.
    static inline bool bannerNetworkGateOpen = true;
    static inline bool videoNetworkGateOpen = true;
    static inline bool mediationGateOpen = true;
    // Requests sent and not yet used: networks 0 and 2 show only an interstitial the hub asked for.
    static inline bool bannerNetworkRequestSent = false;
    static inline bool mediationRequestSent = false;
    // A rewarded video of network 0 has been asked for and neither shown nor failed.
    static inline bool bannerNetworkRewardVideoRequested = false;
    // The banner may be requested (false from a request until the next refresh).
    static inline bool bannerMayRequest = true;

    // The kind the last rewarded-video control asked for; it stays until the next one.
    RewardVideoKind rewardVideoKind = RewardVideoKind::None;

    // The analytics events go out through this receiver (every one with level 0 here).
    static inline std::function<void(TrackingEvent event, int level)> onTrackingEvent;

    // The one hub: the published one, else the first live one (then remembered).
    static AdsHub* Get();

    void Awake() override;
    void OnDestroy() override;

    // ---- Interstitials ----
    // A screen asks for an interstitial at a page: when the document allows the page, the network
    // in turn (then the others) shows one after `delay` seconds, plus the page's own delay for LC and
    // LF. levelNumber is accepted and not used.
    void CallInterstitial(InterstitialPage page = InterstitialPage::None, float delay = 0.0f,
                          int levelNumber = 0);
    // Starts the next interstitial request cycle of the rotation.
    void RequestInterstitial();
    // The network is reachable and some network has an interstitial ready (asked 0, 1, 2).
    bool IsInterstitialReady() const;
    // Requests (true) or removes (false) the banner of network 0.
    void ShowBannerAd(bool show);

    // Steps of the cycles, run as delayed calls.
    void RequestBannerNetworkInterstitial();
    void RequestMediationInterstitial();
    void CheckBannerNetworkInterstitial();
    void CheckVideoNetworkInterstitial();
    void CheckMediationInterstitial();
    void OpenBannerNetworkGate();
    void OpenMediationGate();
    void OpenVideoNetworkGate();
    void ShowInterstitialInTurn();
    void RefreshBanner();

    // ---- Rewarded videos ----
    // A rewarded-video control: the kind from its value (0 FreeCoins, 1 Upgrade, 2 GameResume,
    // 3 DoubleReward, 4 DailyBonusDouble, anything else None), then a video of the network in turn.
    void CallRewardVideo(int controlValue);
    // A video of the network in turn, then the others; the rotation does not move here.
    void ShowRewardVideo();
    // Advances the rewarded-video rotation and requests from the network in turn.
    void RequestRewardVideo();
    // A video of network 1 directly, the kind left as it is.
    void ShowVideoNetworkRewardVideo();
    // A network reports a video watched to the end: grants the reward of rewardVideoKind.
    void RewardVideoWatched();
    // The network is reachable and some network has a rewarded video ready (asked 0, 1, 2).
    bool IsRewardVideoReady() const;
    // Adds gems to the wallet (a negative amount takes them); with the toast
    // "<gems> Gems are added Successfully".
    static void SetCoins(int gems, bool withToast = false);

    // Loads the scene named menuSceneName.
    void LoadMenu();
    // Loads the menu after this many seconds of the game clock; the wait runs on the hub, which
    // survives the scene change.
    void LoadMenuAfter(float seconds);

    // The network whose turn it is in each rotation; -1 before the first turn, past the end of an
    // order, or for a digit that names no network.
    static int InterstitialNetworkInTurn();
    static int RewardVideoNetworkInTurn();

    static void ResetStatics();

  private:
    float AdDelay() const { return interstitialDelay; }
    void AdvanceInterstitialTurn();
    void ScheduleRequestCycle(int network);
    void RequestImmediateFallback();
    void ScheduleImmediateRequest(int network);
    bool ShowInterstitialFrom(int network);
    bool TryInterstitial(int network);
    void AdvanceRewardVideoTurn();
    void RequestRewardVideoFrom(int network);
    void RequestBannerNetworkRewardVideo();
    bool ShowRewardVideoFrom(int network);
    bool TryRewardVideo(int network);
    static void Track(TrackingEvent event);

    static inline AdsHub* published_ = nullptr;
};
