#pragma once
#include "promotion/PromotionPart.h"

// The engagement layer's calls into the games service: unlocking an achievement by its slot,
// the achievements earned so far, and a new best for the leaderboard. Lives on the ads hub's
// object; without it the game over unlocks and posts nothing.
class GamesServiceCalls : public PromotionPart<GamesServiceCalls> {
  public:
    static constexpr const char* kLeaderboardKey = "LeaderBoardScore";

    // The achievement id of that slot (a setup value of the ads hub); nothing for a slot it lacks.
    void UnlockAchievement(int slot);
    void CheckAchievementUnlock();
    void PushLeaderboard(int value);
};
