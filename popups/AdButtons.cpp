#include "popups/AdButtons.h"

#include "ads/AdsHub.h"
#include "promotion/EngagementActions.h"
#include "gameplay/Records.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "services/GamesService.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(AdButtons::ResetStatics);
    return true;
}();

// The engagement actions when the hub is there; otherwise the log line and null.
EngagementActions* Actions(const char* missingLine) {
    if (AdsHub::Get())
        if (EngagementActions* e = EngagementActions::Get()) return e;
    Log::Info(missingLine);
    return nullptr;
}
} // namespace

void AdButtons::ResetStatics() {
    (void)kRegistered;
    bannerShowing = false;
    Instance = nullptr;
}

void AdButtons::CallRewardVideo(int controlValue) {
    if (AdsHub* hub = AdsHub::Get()) hub->CallRewardVideo(controlValue);
}

void AdButtons::CallVideoNetworkRewardVideo() {
    if (AdsHub* hub = AdsHub::Get()) hub->ShowVideoNetworkRewardVideo();
}

void AdButtons::CallBannerView() {
    AdsHub* hub = AdsHub::Get();
    if (!hub) return;
    bannerShowing = !bannerShowing;
    hub->ShowBannerAd(bannerShowing);
}

void AdButtons::MoreGames() {
    if (EngagementActions* e = Actions("MoreGamesClicked:MyAdsManagerNotAvailable")) e->CallMoreGames();
}

void AdButtons::FbLike() {
    if (EngagementActions* e = Actions("FBLikeClicked:MyAdsManagerNotAvailable")) e->CallFbLike();
}

void AdButtons::InstaFollow() {
    if (EngagementActions* e = Actions("InstaFollowClicked:MyAdsManagerNotAvailable")) e->CallInstaFollow();
}

void AdButtons::TwitterFollow() {
    if (EngagementActions* e = Actions("TwitterFollowClicked:MyAdsManagerNotAvailable"))
        e->CallTwitterFollow();
}

void AdButtons::YoutubeSubscribe() {
    if (EngagementActions* e = Actions("YoutubeSubscribeClicked:MyAdsManagerNotAvailable"))
        e->CallYoutubeSubscribe();
}

void AdButtons::RateGame() {
    if (EngagementActions* e = Actions("RateGameClicked:MyAdsManagerNotAvailable")) e->CallRateGame();
}

void AdButtons::FBShareGame() {
    if (EngagementActions* e = Actions("ShareGameClicked:MyAdsManagerNotAvailable")) e->CallFBShareGame();
}

void AdButtons::NativeShare() {
    if (EngagementActions* e = Actions("NativeShareClicked:MyAdsManagerNotAvailable"))
        e->CallNativeShareGame();
}

void AdButtons::NativeShareGameScore() {
    if (EngagementActions* e = Actions("NativeShareGameScoreClicked:MyAdsManagerNotAvailable"))
        e->CallNativeShareGameScore(Records::GetBest());
}

void AdButtons::SignIn() {
    GamesService* games = GamesService::Get();
    if (!games || games->Authenticating()) return;
    if (games->Authenticated())
        games->SignOut();
    else
        games->Authenticate();
}

void AdButtons::Leaderboard() {
    GamesService* games = GamesService::Get();
    if (!games) return;
    if (games->Authenticated())
        games->ShowLeaderboardUI();
    else
        games->Authenticate();
}

void AdButtons::Achievements() {
    GamesService* games = GamesService::Get();
    if (!games) return;
    if (games->Authenticated())
        games->ShowAchievementsUI();
    else
        games->Authenticate();
}
