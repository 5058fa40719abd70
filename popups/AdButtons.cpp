#include "popups/AdButtons.h"

#include "ads/AdsHub.h"
#include "ads/VideoNetworkAdapter.h"
#include "gameplay/Records.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "promotion/StorePages.h"
#include "services/GamesService.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(AdButtons::ResetStatics);
    return true;
}();

// The store pages when the hub is there; otherwise the log line and null.
StorePages* Actions(const char* missingLine) {
    if (AdsHub::Current())
        if (StorePages* e = StorePages::Current()) return e;
    Log::Debug(missingLine);
    return nullptr;
}
} // namespace

void AdButtons::ResetStatics() {
    (void)kRegistered;
    bannerShowing = false;
    current_ = nullptr;
}

void AdButtons::CallRewardVideo(int controlValue) {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.Call(RewardVideoKindFromControl(controlValue));
}

void AdButtons::CallVideoNetworkRewardVideo() {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.ShowOnlyFrom(VideoNetworkAdapter::kIndex);
}

void AdButtons::CallBannerView() {
    AdsHub* hub = AdsHub::Current();
    if (!hub) return;
    bannerShowing = !bannerShowing;
    hub->banner.Show(bannerShowing);
}

void AdButtons::MoreGames() {
    if (StorePages* e = Actions("MoreGamesClicked:MyAdsManagerNotAvailable")) e->CallMoreGames();
}

void AdButtons::FbLike() {
    if (StorePages* e = Actions("FBLikeClicked:MyAdsManagerNotAvailable")) e->CallFacebookLike();
}

void AdButtons::InstaFollow() {
    if (StorePages* e = Actions("InstaFollowClicked:MyAdsManagerNotAvailable")) e->CallInstaFollow();
}

void AdButtons::TwitterFollow() {
    if (StorePages* e = Actions("TwitterFollowClicked:MyAdsManagerNotAvailable")) e->CallTwitterFollow();
}

void AdButtons::YoutubeSubscribe() {
    if (StorePages* e = Actions("YoutubeSubscribeClicked:MyAdsManagerNotAvailable"))
        e->CallYoutubeSubscribe();
}

void AdButtons::RateGame() {
    if (StorePages* e = Actions("RateGameClicked:MyAdsManagerNotAvailable")) e->CallRateGame();
}

void AdButtons::FBShareGame() {
    if (StorePages* e = Actions("ShareGameClicked:MyAdsManagerNotAvailable")) e->CallFBShareGame();
}

void AdButtons::NativeShare() {
    if (StorePages* e = Actions("NativeShareClicked:MyAdsManagerNotAvailable")) e->CallNativeShareGame();
}

void AdButtons::NativeShareGameScore() {
    if (StorePages* e = Actions("NativeShareGameScoreClicked:MyAdsManagerNotAvailable"))
        e->CallNativeShareGameScore(Records::GetBest());
}

void AdButtons::SignIn() {
    GamesService* games = GamesService::Current();
    if (!games || games->Authenticating()) return;
    if (games->Authenticated())
        games->SignOut();
    else
        games->Authenticate();
}

void AdButtons::Leaderboard() {
    GamesService* games = GamesService::Current();
    if (!games) return;
    if (games->Authenticated())
        games->ShowLeaderboardUI();
    else
        games->Authenticate();
}

void AdButtons::Achievements() {
    GamesService* games = GamesService::Current();
    if (!games) return;
    if (games->Authenticated())
        games->ShowAchievementsUI();
    else
        games->Authenticate();
}
