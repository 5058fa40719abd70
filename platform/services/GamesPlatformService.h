#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/WallClock.h"

// What the game registered with the games service: an achievement (incremental when totalSteps > 0).
struct AchievementDefinition {
    std::string id;
    std::string title;
    std::string description;
    int totalSteps = 0;
};

// The player's standing on one achievement.
struct AchievementStatus {
    AchievementDefinition definition;
    bool unlocked = false;
    int steps = 0;
    WallClock::TimePoint unlockedAt{};
};

// One posted score.
struct LeaderboardEntry {
    std::string player;
    int64_t score = 0;
    WallClock::TimePoint postedAt{};
};

// The texts of the service's own screens and banner (the game gives them in its language).
struct GamesServiceTexts {
    std::string leaderboard = "Leaderboard";
    std::string achievements = "Achievements";
    std::string unlockedCount = "{n} of {total} unlocked";
    std::string noScores = "No scores yet";
    std::string achievementUnlocked = "Achievement unlocked";
    std::string signedInAs = "Signed in as {name}";
};

// The games service as the game uses it: sign-in, achievements, a leaderboard and the service's own
// two screens. Reports need a signed-in player; every answer reaches the caller on the main
// thread. Main thread only.
class GamesPlatformService {
  public:
    using Result = std::function<void(bool ok)>;

    // The implementation in force (PlatformServices.h).
    static GamesPlatformService& Current();

    virtual ~GamesPlatformService() = default;
    // The game's achievements and its leaderboards (id and title).
    virtual void Define(std::vector<AchievementDefinition> achievements,
                        std::vector<std::pair<std::string, std::string>> leaderboards) = 0;
    virtual void SetDefaultLeaderboard(const std::string& id) = 0;
    virtual const std::string& defaultLeaderboard() const = 0;
    // The texts of the service's own screens, in the game's language.
    virtual void SetTexts(GamesServiceTexts texts) = 0;

    virtual void Authenticate(Result onResult) = 0;
    virtual bool authenticated() const = 0;
    virtual void SignOut() = 0;

    // Progress in percent: 100 or more unlocks.
    virtual void ReportProgress(const std::string& achievementId, double percent, Result onResult) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps, Result onResult) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Result onResult) = 0;

    // The service's screens; nothing while signed out.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;

    // What the service holds for this player (the dump).
    virtual std::vector<AchievementStatus> Achievements() const = 0;
    virtual std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int count) const = 0;
};
