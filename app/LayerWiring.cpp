#include "app/LayerWiring.h"

#include <algorithm>

#include "ads/AdEvents.h"
#include "ads/AdsHub.h"
#include "ads/AdsReset.h"
#include "config/ConfigEvents.h"
#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "effects/ButtonPress.h"
#include "effects/PopupEntrance.h"
#include "gameplay/BallRunner.h"
#include "gameplay/GameState.h"
#include "gameplay/Records.h"
#include "gameplay/WorldEvents.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/services/ServiceBanner.h"
#include "popups/BestScorePopup.h"
#include "popups/DailyBonusPanel.h"
#include "popups/DoubleBonusPopup.h"
#include "popups/HelpPopup.h"
#include "popups/MenuPopup.h"
#include "popups/PopupsHub.h"
#include "popups/RatePrompt.h"
#include "popups/SharePrompt.h"
#include "popups/WelcomePopup.h"
#include "promotion/AchievementChecks.h"
#include "promotion/CrossPromotion.h"
#include "promotion/GamesServiceCalls.h"
#include "promotion/MenuAdView.h"
#include "promotion/PromotionEvents.h"
#include "promotion/PromptRewards.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/HudScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "services/PushNotifications.h"
#include "services/ServiceEvents.h"
#include "services/ServicesState.h"
#include "services/Tracking.h"

namespace {
bool Shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

// A popup of the start sequence (welcome, doubling, help, daily bonus) is on screen.
bool StartPopupOpen(const PopupsHub& hub) {
    const HomePopup* start[] = {hub.welcome, hub.doubleBonus, hub.help, hub.dailyBonus};
    for (const HomePopup* p : start)
        if (p && p->IsOpen()) return true;
    return false;
}

// Any popup or prompt over the home screen; the menu is the screen's own row of controls.
bool HomePopupOpen(const UiRoot& canvas) {
    if (canvas.QuitPromptOpen()) return true;
    const PopupsHub* hub = PopupsHub::Current();
    if (!hub) return false;
    for (const HomePopup* p : hub->Popups())
        if (p != static_cast<const HomePopup*>(hub->menu) && p->IsOpen()) return true;
    return false;
}

// Where the game stands for a full-screen ad: the home screen with no popup open and the game-over
// screen are natural breaks; a run, its revive offer and countdown, and the pause are not; a popup
// of the start sequence holds the ad back on either screen.
AdMoment InterstitialMoment() {
    const UiRoot* canvas = UiRoot::Current();
    // A scene being built says what it is in its first frame.
    if (!canvas || World::Get().loadPending()) return AdMoment::Busy;
    // A control pressed acts once its press feedback is over: what it does decides.
    if (ButtonPress::PendingPresses() > 0) return AdMoment::Busy;
    if (Shown(canvas->reviveOffer) || Shown(canvas->countdown) || BallRunner::cameFromRevive ||
        (canvas->hudScreen && canvas->hudScreen->CountingDown()))
        return AdMoment::RunInProgress;
    const GameState::State state = GameState::GetState();
    if (state == GameState::State::Ingame || state == GameState::State::Pause) return AdMoment::RunInProgress;
    if (const PopupsHub* hub = PopupsHub::Current(); hub && StartPopupOpen(*hub)) return AdMoment::Busy;
    if (state == GameState::State::GameOver || state == GameState::State::Waiting)
        return Shown(canvas->gameOverScreen ? &canvas->gameOverScreen->gameObject() : nullptr)
                   ? AdMoment::NaturalBreak
                   : AdMoment::Busy;
    if (!Shown(canvas->homeScreen ? &canvas->homeScreen->gameObject() : nullptr)) return AdMoment::Busy;
    return HomePopupOpen(*canvas) ? AdMoment::Busy : AdMoment::NaturalBreak;
}

void ConnectWorld() {
    WorldEvents::reviveOffered.Connect([] {
        if (UiRoot* c = UiRoot::Current()) c->OpenReviveOffer();
    });
    WorldEvents::pointScored.Connect([] {
        if (UiRoot* c = UiRoot::Current(); c && c->hudScreen) c->hudScreen->AddPoint();
    });
    WorldEvents::runEnded.Connect([] {
        if (UiRoot* c = UiRoot::Current(); c && c->gameOverScreen) c->gameOverScreen->GameOver();
    });
    WorldEvents::gemCollected.Connect([] {
        if (GemWallet* wallet = GemWallet::Current()) wallet->AddGems(1);
    });
    WorldEvents::startSequenceDone.Set(
        [] { return PopupsHub::Current() && PopupsHub::Current()->isDoneBonus; });
}

void ConnectScreens() {
    ScreenEvents::bannerWanted.Connect([](bool show) {
        if (AdsHub* hub = AdsHub::Current()) hub->banner.Show(show);
    });
    ScreenEvents::adBreak.Connect([](const char* page, float delay, int /*runsPlayed*/) {
        if (AdsHub* hub = AdsHub::Current()) hub->interstitials.Call(InterstitialPageFromName(page), delay);
    });
    ScreenEvents::ratePromptMoment.Connect([](int runsPlayed, float delay) {
        if (PromptRewards* p = PromptRewards::Current()) p->CheckForRate(runsPlayed, delay);
    });
    ScreenEvents::sharePromptMoment.Connect([](int runsPlayed, float delay) {
        if (PromptRewards* p = PromptRewards::Current()) p->CheckForShare(runsPlayed, delay);
    });
    ScreenEvents::achievementsMoment.Connect([] {
        GamesServiceCalls* games = GamesServiceCalls::Current();
        if (!games) return;
        // The game over stores a new best only as its screen comes in; the run that set it counts
        // at once.
        const UiRoot* canvas = UiRoot::Current();
        const int run = canvas && canvas->hudScreen ? canvas->hudScreen->score : 0;
        const int best = std::max(Records::GetBest(), run);
        if (AchievementChecks* checks = AchievementChecks::Current()) checks->UnlockEarnedFor(best);
        // The leaderboard hears of every new best, or it would never hold a score.
        games->PushLeaderboard(best);
    });
    ScreenEvents::newBestScore.Connect([] {
        if (PopupsHub* hub = PopupsHub::Current(); hub && hub->bestScore) hub->bestScore->ShowBest();
    });
    ScreenEvents::dailyBonusPageIdle.Set(
        [] { return PopupsHub::Current() && PopupsHub::Current()->DailyBonusPageIdle(); });
    ScreenEvents::startSequenceEnded.Connect([] {
        if (PopupsHub* hub = PopupsHub::Current()) hub->isDoneBonus = true;
    });
}

void ConnectConfigAndServices() {
    ConfigEvents::adOrdersRead.Connect([] {
        if (AdsHub* hub = AdsHub::Current()) {
            hub->interstitials.Request();
            hub->rewardVideos.Request();
        }
    });
    ConfigEvents::adDelayRead.Connect([](float seconds) {
        if (AdsHub* hub = AdsHub::Current()) hub->setup.interstitialDelay = seconds;
    });
    ConfigEvents::menuDue.Set([](float seconds) {
        AdsHub* hub = AdsHub::Current();
        if (hub) hub->LoadMenuAfter(seconds);
        return hub != nullptr;
    });
    ServiceEvents::notificationGemsOpened.Connect([](int gems) { GemWallet::GrantGems(gems, true); });
}

void ConnectAdsAndPromotion() {
    AchievementChecks::runsEnded.Set([] { return GameOverScreen::firstLoss; });
    AdEvents::reviveEarned.Connect([] {
        if (UiRoot* c = UiRoot::Current()) c->ResumeAfterReward();
    });
    // The banner belongs to the home screen: a run, a revive countdown and the game over go without it.
    AdEvents::bannerMayShow.Set([] {
        const HomeScreen* home = HomeScreen::Current();
        return home && home->gameObject().activeInHierarchy();
    });
    AdEvents::interstitialMoment.Set(InterstitialMoment);
    AdEvents::runFinished.Set([] { return Records::GetRunFinished(); });
    AdEvents::dailyBonusDoubled.Connect([] {
        if (PopupsHub* hub = PopupsHub::Current()) hub->ClaimDoubleBonus();
    });
    PromotionEvents::ratePromptDue.Connect([] {
        if (RatePrompt* prompt = RatePrompt::Current()) prompt->RateIn();
    });
    PromotionEvents::sharePromptDue.Connect([] {
        if (SharePrompt* prompt = SharePrompt::Current()) prompt->ShareIn();
    });
}

void ConnectConfig() {
    ConfigEvents::chooseMenuAd.Set([](RemoteConfig& c) {
        CrossPromotion* p = CrossPromotion::Current();
        if (p) p->ChooseMenuAd(c);
        return p != nullptr;
    });
    ConfigEvents::downloadMoreGames.Set([](RemoteConfig& c) {
        CrossPromotion* p = CrossPromotion::Current();
        if (p) p->BuildStrip(c);
        return p != nullptr;
    });
    ConfigEvents::menuAdStep.Set([](RemoteConfig& c) {
        CrossPromotion* p = CrossPromotion::Current();
        if (p) p->MenuAdStep(c);
        return p != nullptr;
    });
    ConfigEvents::initPushService.Set([](const std::string& appId) {
        PushNotifications* push = PushNotifications::Current();
        if (!push) return false;
        const RemoteConfig* config = RemoteConfig::Current();
        const GameCategory category = config ? config->setup.gameCategory : GameCategory::Other;
        push->Init(appId, GameCategoryName(category));
        return true;
    });
    ConfigEvents::startupEnded.Connect([] {
        if (MenuAdView* v = MenuAdView::Current()) v->Hide();
    });
}
} // namespace

void ConnectLayers() {
    // The folders' process state returns to its start with every process reset.
    static const bool resetsRegistered = [] {
        RegisterProcessReset(ResetAdsState);
        RegisterProcessReset(RemoteConfig::ResetStatics);
        RegisterProcessReset(Tracking::Reset);
        return true;
    }();
    (void)resetsRegistered;
    ServicesState::EnsureResetRegistered();
    WorldEvents::DisconnectAll();
    ScreenEvents::DisconnectAll();
    AdEvents::DisconnectAll();
    PromotionEvents::DisconnectAll();
    ConfigEvents::DisconnectAll();
    ServiceEvents::DisconnectAll();
    AchievementChecks::runsEnded.Clear();
    ConnectWorld();
    ConnectScreens();
    ConnectConfigAndServices();
    ConnectAdsAndPromotion();
    ConnectConfig();
    // The services' banner waits out a full-screen ad and a popup's entrance.
    ServiceBanner::holdBack = [] { return AdOverlay::Showing() || PopupEntrance::Playing(); };
}
