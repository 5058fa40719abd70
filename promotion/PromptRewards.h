#pragma once
#include "platform/engine/Sequence.h"
#include "promotion/PromotionPart.h"
#include "services/EngagementKeys.h"

// The rate and share prompts' rules: the prompt opens after the run counts the configuration
// lists, until the player has rated (or shared), and its button pays the configured gems two
// seconds later. Lives on the ads hub's object, so its waits and delayed rewards survive scene loads.
class PromptRewards : public PromotionPart<PromptRewards> {
  public:
    // A reward still owed when the last session ended is paid as it would have been.
    void Awake() override;

    static constexpr const char* kRatedKey = "IsRateA";
    static constexpr const char* kSharedKey = "IsShareA";
    // The gems a rating or a share has earned and not yet been paid.
    static constexpr const char* kRateOwedKey = EngagementKeys::kRateOwed.name;
    static constexpr const char* kShareOwedKey = EngagementKeys::kShareOwed.name;
    static constexpr float kRewardDelay = 2.0f;

    // The rate prompt opens `delay` seconds later when `gamesPlayed` is one of the rate levels,
    // unless the player has rated already; the same for sharing.
    void CheckForRate(int gamesPlayed, float delay = 0.0f);
    void CheckForShare(int gamesPlayed, float delay = 0.0f);
    // The prompts' buttons: the store page or the share sheet, then the reward.
    void RateSuccess();
    void ShareSuccess();
    void AddRateGemsWithDelay();
    void AddShareGemsWithDelay();

  private:
    Sequence RateCheck(int gamesPlayed, float delay);
    Sequence ShareCheck(int gamesPlayed, float delay);
    void Owe(const char* doneKey, const char* owedKey, int reward);
    void RewardAfterPrompt(const char* owedKey);
};
