#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The game's side of the games service: sign-in (automatically once per run of the game), sign-out,
// achievement unlocks and increments, score posts and the service's two screens. Lives with the
// services under the ads hub; the local stand-in answers on the main thread.
class GamesService : public Behaviour {
  public:
    // Sign in on the first manager's first frame: once per run of the game.
    static inline bool autoAuthenticate = true;
    const std::string authProgressMessage = "SignIn";
    // The ids the service issued for the game: ten achievement slots and one leaderboard.
    std::vector<std::string> achievementIds;
    std::string leaderboardId;

    static GamesService* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Authenticate();
    bool Authenticated() const;
    bool Authenticating() const { return authenticating_; }
    void SignOut();
    // Reported once per manager, and only while signed in.
    void UnlockAchievement(const std::string& achievementId);
    // Kept until FlushAchievements sends them (while signed in).
    void IncrementAchievement(const std::string& achievementId, int steps);
    void FlushAchievements();
    void ReportAllProgress() { FlushAchievements(); }
    // Posts a score above the highest posted by this manager, while signed in.
    void PostToLeaderboard(int score);
    void ShowLeaderboardUI();
    void ShowAchievementsUI();

    const std::map<std::string, bool>& unlockedAchievements() const { return unlockedAchievements_; }
    const std::map<std::string, int>& pendingIncrements() const { return pendingIncrements_; }
    int highestPostedScore() const { return highestPostedScore_; }

    static void ResetStatics();

  private:
    bool authenticating_ = false;
    std::map<std::string, bool> unlockedAchievements_;
    std::map<std::string, int> pendingIncrements_;
    int highestPostedScore_ = 0;
    bool described_ = false; // the service has been told the game's achievements and texts
    int languageListener_ = 0;
    static inline GamesService* instance_ = nullptr;
};
