#include "promotion/AchievementChecks.h"

#include "gameplay/Records.h"
#include "platform/engine/World.h"
#include "promotion/GamesServiceCalls.h"
#include "services/GamesServiceIds.h"

AchievementChecks* AchievementChecks::Current() {
    if (!instance_) instance_ = FindObjectOfType<AchievementChecks>(true);
    return instance_;
}

void AchievementChecks::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
}

void AchievementChecks::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::vector<int> AchievementChecks::EarnedSlots(int endedRuns, int best) {
    std::vector<int> slots;
    if (endedRuns >= 1) slots.push_back(0);
    for (int i = 0; i < GamesServiceIds::kAchievementCount - 1; ++i)
        if (best >= GamesServiceIds::kScoreThresholds[i]) slots.push_back(i + 1);
    return slots;
}

void AchievementChecks::UnlockEarned() {
    UnlockEarnedFor(Records::GetBest());
}

void AchievementChecks::UnlockEarnedFor(int best) {
    GamesServiceCalls* actions = GamesServiceCalls::Current();
    if (!actions) return;
    for (const int slot : EarnedSlots(runsEnded(), best))
        actions->UnlockAchievement(slot);
}
