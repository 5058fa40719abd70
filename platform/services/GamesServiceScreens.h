#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/services/LocalGamesService.h"

// The games service's own two screens, drawn over the game: the leaderboard (the best scores with
// their dates) and the achievements (unlocked ones first, then the locked ones), each with a close
// control ("GamesService_Close") that the Back key and a key tap (Enter, Space, a gamepad's A) also
// press. While one is up only it takes
// input. Also the "achievement unlocked" banner. Main thread only.
class GamesServiceScreens : public Behaviour {
  public:
    // Above the game and its ads, below the banners.
    static constexpr int kSortOrder = 27000;

    static void ShowLeaderboard(const std::string& title, const std::string& player,
                                const std::vector<LeaderboardEntry>& scores, const GamesServiceTexts& texts);
    static void ShowAchievements(const std::string& player,
                                 const std::vector<AchievementStatus>& achievements,
                                 const GamesServiceTexts& texts);
    static void ShowUnlocked(const std::string& heading, const std::string& title);
    static void Close();
    // "leaderboard", "achievements" or "" when none is up.
    static std::string Showing();

    void Update() override;
    void OnDestroy() override;

  private:
    static GamesServiceScreens& Open(const std::string& kind, const std::string& title, char32_t icon,
                                     const std::string& subtitle);
    std::string kind_;
    bool closing_ = false;
};
