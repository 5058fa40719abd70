#pragma once
#include <string>

#include "ads/AdNetwork.h"

// Not consulted: the banner is always requested in the network's adaptive size.
enum class BannerSize : int {
    Banner = 0,
    LargeBanner = 1,
    MediumRectangle = 2,
    FullBanner = 3,
    Leaderboard = 4,
    Smart = 5
};

// The ads layer's setup values, set when the start-up scene is assembled.
struct AdsSetup {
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
    // Gems for a free-gems video.
    int watchVideoReward = 0;
};
