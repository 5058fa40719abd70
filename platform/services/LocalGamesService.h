#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/WallClock.h"

class SqliteFile;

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

// The local stand-in of the games service: a local player profile, sign-in that answers after a
// short delay (and can be set to fail), achievements and leaderboards kept in SQLite in the data
// folder (games.db), and the service's own leaderboard and achievements screens and its
// "achievement unlocked" banner. Reports need a signed-in player, as with the real service.
// Every answer reaches the caller on the main thread through the hand-off queue. Main thread only.
class LocalGamesService {
  public:
    using Result = std::function<void(bool ok)>;
    static constexpr int kKeptScores = 100; // per leaderboard

    static LocalGamesService& Get();

    // Opens (creating) games.db in the folder; an empty folder keeps the store in memory.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The game's achievements and its leaderboards (id and title).
    void Define(std::vector<AchievementDefinition> achievements,
                std::vector<std::pair<std::string, std::string>> leaderboards);
    void SetDefaultLeaderboard(const std::string& id) { defaultLeaderboard_ = id; }
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }

    // Settings of the stand-in: how long a sign-in takes (real seconds) and whether it fails.
    double signInSeconds = 0.8;
    bool failSignIn = false;
    GamesServiceTexts texts;

    const std::string& playerName() const { return playerName_; }
    void Authenticate(Result onResult);
    bool authenticated() const { return signedIn_; }
    bool authenticating() const { return authenticating_; }
    void SignOut();

    // Progress in percent: 100 or more unlocks (the banner shows once, at the unlock).
    void ReportProgress(const std::string& achievementId, double percent, Result onResult);
    void IncrementAchievement(const std::string& achievementId, int steps, Result onResult);
    void ReportScore(int64_t score, const std::string& leaderboardId, Result onResult);

    // The service's screens; nothing while signed out.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();

    std::vector<AchievementStatus> Achievements() const;
    std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int count) const;
    // Every score post and unlock the service accepted in this process (tests, the dump).
    int acceptedScorePosts() const { return scorePosts_; }
    int acceptedProgressReports() const { return progressReports_; }

  private:
    void Answer(Result onResult, bool ok);
    bool Known(const std::string& achievementId, AchievementDefinition* out) const;
    AchievementStatus StatusOf(const AchievementDefinition& d) const;
    void Unlock(const AchievementDefinition& d);

    std::unique_ptr<SqliteFile> db_;
    std::vector<AchievementDefinition> achievements_;
    std::vector<std::pair<std::string, std::string>> leaderboards_;
    std::string defaultLeaderboard_;
    std::string playerName_ = "Player";
    bool signedIn_ = false;
    bool authenticating_ = false;
    int scorePosts_ = 0;
    int progressReports_ = 0;
    // Bumped by SignOut and Close: a sign-in answer from before it is dropped.
    uint64_t session_ = 0;
};
