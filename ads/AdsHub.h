#pragma once
#include <string>
#include <vector>

#include "ads/RemoteConfig.h"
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

// The ads hub: the one persistent object through which the game reaches advertising. Lives in
// the start-up scene, survives every scene load (exactly one exists), holds the setup values of the
// ads layer, and runs the menu load that ends the start-up.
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

    // The one hub: the published one, else the first live one (then remembered).
    static AdsHub* Get();

    void Awake() override;
    void OnDestroy() override;

    // Starts the next interstitial request cycle of the rotation.
    void RequestInterstitial();
    // Advances the rewarded-video rotation and requests from the network in turn.
    void RequestRewardVideo();
    // Loads the scene named menuSceneName.
    void LoadMenu();
    // Loads the menu after this many seconds of the game clock; the wait runs on the hub, which
    // survives the scene change.
    void LoadMenuAfter(float seconds);

    static void ResetStatics();

  private:
    static inline AdsHub* published_ = nullptr;
};
