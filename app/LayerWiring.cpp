#include "app/LayerWiring.h"

#include <algorithm>

#include "ads/AdEvents.h"
#include "ads/AdsHub.h"
#include "economy/GemWallet.h"
#include "gameplay/Records.h"
#include "gameplay/WorldEvents.h"
#include "popups/PopupsHub.h"
#include "popups/RateSharePrompts.h"
#include "promotion/EngagementActions.h"
#include "promotion/PromotionEvents.h"
#include "screens/GameOverScreen.h"
#include "screens/HudScreen.h"
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "promotion/AchievementChecks.h"

namespace {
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
        if (GemWallet* wallet = GemWallet::Instance) wallet->AddGems(1);
    });
    WorldEvents::startSequenceDone.Set([] { return PopupsHub::Instance && PopupsHub::Instance->isDoneBonus; });
}

void ConnectScreens() {
    ScreenEvents::bannerWanted.Connect([](bool show) {
        if (AdsHub* hub = AdsHub::Get()) hub->ShowBannerAd(show);
    });
    ScreenEvents::adBreak.Connect([](const char* page, float delay, int runsPlayed) {
        if (AdsHub* hub = AdsHub::Get()) hub->CallInterstitial(InterstitialPageFromName(page), delay, runsPlayed);
    });
    ScreenEvents::ratePromptMoment.Connect([](int runsPlayed, float delay) {
        if (EngagementActions* e = EngagementActions::Get()) e->CheckForRate(runsPlayed, delay);
    });
    ScreenEvents::sharePromptMoment.Connect([](int runsPlayed, float delay) {
        if (EngagementActions* e = EngagementActions::Get()) e->CheckForShare(runsPlayed, delay);
    });
    ScreenEvents::achievementsMoment.Connect([] {
        EngagementActions* e = EngagementActions::Get();
        if (!e) return;
        // The game over stores a new best only as its screen comes in; the run that set it counts
        // at once.
        const UiRoot* canvas = UiRoot::Current();
        const int run = canvas && canvas->hudScreen ? canvas->hudScreen->score : 0;
        const int best = std::max(Records::GetBest(), run);
        if (AchievementChecks* checks = AchievementChecks::Get()) checks->UnlockEarnedFor(best);
        // The leaderboard hears of every new best, or it would never hold a score.
        e->PushLeaderboard(best);
    });
    ScreenEvents::newBestScore.Connect([] {
        if (PopupsHub::Instance) PopupsHub::Instance->ShowShareScorePopup();
    });
    ScreenEvents::dailyBonusPageIdle.Set([] {
        return PopupsHub::Instance && PopupsHub::Instance->DailyBonusPageIdle();
    });
    ScreenEvents::startSequenceEnded.Connect([] {
        if (PopupsHub::Instance) PopupsHub::Instance->isDoneBonus = true;
    });
}

void ConnectAdsAndPromotion() {
    AchievementChecks::runsEnded.Set([] { return GameOverScreen::firstLoss; });
    AdEvents::reviveEarned.Connect([] {
        if (UiRoot* c = UiRoot::Current()) c->ResumeAfterReward();
    });
    AdEvents::dailyBonusDoubled.Connect([] {
        if (PopupsHub::Instance) PopupsHub::Instance->ClaimDoubleBonus();
    });
    PromotionEvents::ratePromptDue.Connect([] {
        if (RateSharePrompts* prompts = RateSharePrompts::Get()) prompts->RateIn();
    });
    PromotionEvents::sharePromptDue.Connect([] {
        if (RateSharePrompts* prompts = RateSharePrompts::Get()) prompts->ShareIn();
    });
}
} // namespace

void ConnectLayers() {
    WorldEvents::DisconnectAll();
    ScreenEvents::DisconnectAll();
    AdEvents::DisconnectAll();
    PromotionEvents::DisconnectAll();
    AchievementChecks::runsEnded.Clear();
    ConnectWorld();
    ConnectScreens();
    ConnectAdsAndPromotion();
}
