#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Signal.h"

// Decides which achievements the player has earned, from whether a run has ended since the game
// started and from the best score, and has the engagement actions unlock each of them, in slot order. Asked
// at the end of every run; the games service sends each at most once.
class AchievementChecks : public Behaviour {
  public:
    // How many runs have ended since the game started; the composition answers it.
    static inline Query<int> runsEnded{0};

    static AchievementChecks* Get();
    // The earned slots: 0 once a run has ended, then one per score threshold reached.
    static std::vector<int> EarnedSlots(int runsEnded, int best);

    void Awake() override;
    void OnDestroy() override;
    // With the stored best score.
    void UnlockEarned();
    void UnlockEarnedFor(int best);

  private:
    static inline AchievementChecks* instance_ = nullptr;
};
