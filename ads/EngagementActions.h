#pragma once
#include <string>

#include "ads/AdsHub.h"
#include "ads/StoreLinks.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"

// The small actions around the ads that keep players engaged and bring new ones: the rate and
// share prompts after chosen games and their gem rewards, the store, developer and social pages,
// sharing the game or a score, promo codes, the update check and the calls into the games
// service. Lives on the ads hub's object, so its waits and delayed rewards survive scene loads.
class EngagementActions : public Behaviour {
  public:
    static constexpr const char* kRatedKey = "IsRateA";
    static constexpr const char* kSharedKey = "IsShareA";
    // The gems a rating or a share has earned and not yet been paid.
    static constexpr const char* kRateOwedKey = "IsRateA_Owed";
    static constexpr const char* kShareOwedKey = "IsShareA_Owed";
    static constexpr const char* kLeaderboardKey = "LeaderBoardScore";
    static constexpr const char* kPromoKeyPrefix = "PROMOCODE";
    static constexpr float kRewardDelay = 2.0f;

    StoreLinks storeLinks;
    // Promo codes compared in the redemption under way.
    int comparedCodes = 0;

    static EngagementActions* Get();

    void Awake() override;
    void OnDestroy() override;

    // ---- Prompts ----
    // The rate prompt opens `delay` seconds later when `gamesPlayed` is one of the rate levels,
    // unless the player has rated already; the same for sharing.
    void CheckForRate(int gamesPlayed, float delay = 0.0f);
    void CheckForShare(int gamesPlayed, float delay = 0.0f);
    void RateSuccess();
    void ShareSuccess();
    void AddRateCoinsWithDelay();
    void AddShareCoinsWithDelay();

    // ---- Pages and shares ----
    void CallMoreGames();
    void CallFbLike();
    void CallInstaFollow();
    void CallTwitterFollow();
    void CallYoutubeSubscribe();
    void CallRateGame();
    void CallFBShareGame();
    void CallShareGame();
    void CallNativeShareGame();
    void CallNativeShareGameScore(int score);
    // Hands an address to the platform (a store app link opens as the store's web page).
    void OpenAddress(const std::string& address);

    // ---- Promo codes, update, games service ----
    void CheckForPromoCode(const std::string& typed);
    // True when this version is up to date: dotted numbers compared as numbers, so only a newer
    // store version asks for an update; versions that do not parse must match exactly.
    bool CheckGameUpdate() const;
    void UnlockAch(int slot);
    void CheckAchUnlock();
    void PushLeaderboard(int value);

    static void Track(TrackingEvent event);

  private:
    Sequence RateCheck(int gamesPlayed, float delay);
    Sequence ShareCheck(int gamesPlayed, float delay);
    void ConnectHooks();
    void Owe(const char* doneKey, const char* owedKey, int reward);
    void RewardAfterPrompt(const char* owedKey);
    bool ownsHooks_ = false;
    static inline EngagementActions* instance_ = nullptr;
};
