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

void PromptRewards::Awake() {
    PromotionPart::Awake();
    if (Current() != this) return;
    if (Prefs::HasKey(kRateOwedKey)) Invoke(&PromptRewards::AddRateGemsWithDelay, kRewardDelay);
    if (Prefs::HasKey(kShareOwedKey)) Invoke(&PromptRewards::AddShareGemsWithDelay, kRewardDelay);
}

void PromptRewards::CheckForRate(int gamesPlayed, float delay) {
    if (Prefs::HasKey(kRatedKey)) return;
    StartSequence(RateCheck(gamesPlayed, delay));
    Log::Debug("Am Here : ", gamesPlayed);
}

Sequence PromptRewards::RateCheck(int gamesPlayed, float delay) {
    co_await WaitSeconds{delay};
    for (const int level : RateLevels()) {
        if (level != gamesPlayed) continue;
        Log::Debug("Call Rate Is Here : ", level);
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
        Log::Debug("Call Share Is Here : ", level);
        PromotionEvents::sharePromptDue();
        co_return;
    }
}

// The flag and the reward it owes are saved together, and the reward is paid together with the
// end of the debt, so a kill in the delay leaves it owed: the next start pays it.
void PromptRewards::RateSuccess() {
    if (StorePages* pages = StorePages::Current()) pages->CallRateGame();
    const RemoteConfig* c = RemoteConfig::Current();
    Owe(kRatedKey, kRateOwedKey, c ? c->rateReward : 0);
    Invoke(&PromptRewards::AddRateGemsWithDelay, kRewardDelay);
    PromotionTracking::Track(TrackingEvent::ClickRate);
}

void PromptRewards::ShareSuccess() {
    if (StorePages* pages = StorePages::Current()) pages->CallNativeShareGame();
    const RemoteConfig* c = RemoteConfig::Current();
    Owe(kSharedKey, kShareOwedKey, c ? c->shareReward : 0);
    Invoke(&PromptRewards::AddShareGemsWithDelay, kRewardDelay);
    PromotionTracking::Track(TrackingEvent::ClickShare);
}

void PromptRewards::Owe(const char* doneKey, const char* owedKey, int reward) {
    // Pressed again once done (a prompt shown twice) owes nothing more.
    const bool first = !Prefs::HasKey(doneKey);
    Prefs::Batch batch;
    Prefs::SetString(doneKey, "Yes");
    if (first && reward > 0) Prefs::SetInt(owedKey, reward);
}

void PromptRewards::RewardAfterPrompt(const char* owedKey) {
    if (!Prefs::HasKey(owedKey)) return;
    const int reward = Prefs::GetInt(owedKey);
    {
        Prefs::Batch batch; // the gems and the end of the debt
        if (reward > 0) GemWallet::GrantGems(reward, false);
        Prefs::DeleteKey(owedKey);
    }
    if (reward <= 0) return;
    const TagReplacement gems{"{gems}", std::to_string(reward)};
    Toast::Show(LocalizedLabels::TextOr("toast_rate_reward", "{gems} Gems are Successfully Added",
                                        std::span(&gems, 1)));
}

void PromptRewards::AddRateGemsWithDelay() {
    RewardAfterPrompt(kRateOwedKey);
}

void PromptRewards::AddShareGemsWithDelay() {
    RewardAfterPrompt(kShareOwedKey);
}
