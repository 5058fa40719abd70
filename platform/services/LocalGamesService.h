#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/WallClock.h"
#include "platform/services/GamesPlatformService.h"

class SqliteFile;

// The local stand-in of the games service: a local player profile, sign-in that answers after a
// short delay (and can be set to fail), achievements and leaderboards kept in SQLite in the data
// folder (games.db), and the service's own leaderboard and achievements screens and its
// "achievement unlocked" banner. Reports need a signed-in player, as with the real service.
// Every answer reaches the caller on the main thread through the hand-off queue. Main thread only.
class LocalGamesService : public GamesPlatformService {
  public:
    static constexpr int kKeptScores = 100; // per leaderboard

    // The one stand-in of the process (registered as the games service by the builds that use it).
    static LocalGamesService& Current();

    // Opens (creating) games.db in the folder; an empty folder keeps the store in memory.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The game's achievements and its leaderboards (id and title).
    void Define(std::vector<AchievementDefinition> achievements,
                std::vector<std::pair<std::string, std::string>> leaderboards) override;
    void SetDefaultLeaderboard(const std::string& id) override { defaultLeaderboard_ = id; }
    const std::string& defaultLeaderboard() const override { return defaultLeaderboard_; }

    // Settings of the stand-in: how long a sign-in takes (real seconds) and whether it fails.
    double signInSeconds = 0.8;
    bool failSignIn = false;
    GamesServiceTexts texts;
    void SetTexts(GamesServiceTexts t) override { texts = std::move(t); }

    const std::string& playerName() const { return playerName_; }
    void Authenticate(Result onResult) override;
    bool authenticated() const override { return signedIn_; }
    bool authenticating() const { return authenticating_; }
    void SignOut() override;

    // Progress in percent: 100 or more unlocks (the banner shows once, at the unlock).
    void ReportProgress(const std::string& achievementId, double percent, Result onResult) override;
    void IncrementAchievement(const std::string& achievementId, int steps, Result onResult) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, Result onResult) override;

    // The service's screens; nothing while signed out.
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    std::vector<AchievementStatus> Achievements() const override;
    std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int count) const override;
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
