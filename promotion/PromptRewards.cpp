#include "promotion/PromptRewards.h"

#include <string>
#include <vector>

#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "promotion/PromotionEvents.h"
#include "promotion/PromotionTracking.h"
#include "promotion/StorePages.h"
#include "services/LocalizedLabels.h"

namespace {
const std::vector<int>& RateLevels() {
    static const std::vector<int> none;
    const RemoteConfig* c = RemoteConfig::Current();
    return c ? c->rateLevels : none;
}

const std::vector<int>& ShareLevels() {
    static const std::vector<int> none;
    const RemoteConfig* c = RemoteConfig::Current();
    return c ? c->shareLevels : none;
}
} // namespace

void PromptRewards::CheckForRate(int gamesPlayed, float delay) {
    if (Prefs::HasKey(kRatedKey)) return;
    StartSequence(RateCheck(gamesPlayed, delay));
    Log::Info("Am Here : " + std::to_string(gamesPlayed));
}

Sequence PromptRewards::RateCheck(int gamesPlayed, float delay) {
    co_await WaitSeconds{delay};
    for (const int level : RateLevels()) {
        if (level != gamesPlayed) continue;
        Log::Info("Call Rate Is Here : " + std::to_string(level));
        PromotionEvents::ratePromptDue();
        co_return;
    }
}

void PromptRewards::CheckForShare(int gamesPlayed, float delay) {
    if (Prefs::HasKey(kSharedKey)) return;
    StartSequence(ShareCheck(gamesPlayed, delay));
}

Sequence PromptRewards::ShareCheck(int gamesPlayed, float delay) {
    co_await WaitSeconds{delay};
    for (const int level : ShareLevels()) {
        if (level != gamesPlayed) continue;
        Log::Info("Call Share Is Here : " + std::to_string(level));
        PromotionEvents::sharePromptDue();
        co_return;
    }
}

void PromptRewards::RateSuccess() {
    if (StorePages* pages = StorePages::Current()) pages->CallRateGame();
    Prefs::SetString(kRatedKey, "Yes");
    Invoke(&PromptRewards::AddRateGemsWithDelay, kRewardDelay);
    PromotionTracking::Track(TrackingEvent::ClickRate);
}

void PromptRewards::ShareSuccess() {
    if (StorePages* pages = StorePages::Current()) pages->CallNativeShareGame();
    Prefs::SetString(kSharedKey, "Yes");
    Invoke(&PromptRewards::AddShareGemsWithDelay, kRewardDelay);
    PromotionTracking::Track(TrackingEvent::ClickShare);
}

void PromptRewards::RewardAfterPrompt(int reward) {
    if (reward <= 0) return;
    GemWallet::GrantGems(reward, false);
    const TagReplacement gems{"{gems}", std::to_string(reward)};
    Toast::Show(LocalizedLabels::TextOr("toast_rate_reward", "{gems} Gems are Successfully Added",
                                        std::span(&gems, 1)));
}

void PromptRewards::AddRateGemsWithDelay() {
    const RemoteConfig* c = RemoteConfig::Current();
    RewardAfterPrompt(c ? c->rateReward : 0);
}

void PromptRewards::AddShareGemsWithDelay() {
    const RemoteConfig* c = RemoteConfig::Current();
    RewardAfterPrompt(c ? c->shareReward : 0);
}
