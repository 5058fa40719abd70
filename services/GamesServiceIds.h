#pragma once
#include <string>
#include <vector>

#include "platform/services/GamesPlatformService.h"

// The games service's identifiers and what the game registers there: the ten achievements (slot
// order, as the achievement checks test them) with their titles and descriptions in the language
// in force, and the leaderboard's title.
namespace GamesServiceIds {
// Issued by the games service for the game; nothing in the game reads it.
inline constexpr const char* kAchievementWelcome = "veldrano.achievement.welcome";
inline constexpr int kAchievementCount = 10;
// The best score that earns slots 1 to 9 (slot 0 is the first finished run).
inline constexpr int kScoreThresholds[kAchievementCount - 1] = {5, 10, 20, 30, 40, 50, 60, 75, 100};

// The definitions for the ids of the hub's slots (an id per slot; extra slots get no title).
std::vector<AchievementDefinition> Achievements(const std::vector<std::string>& ids);
std::string LeaderboardTitle();
// The service's screen and banner texts in the language in force.
GamesServiceTexts ScreenTexts();
} // namespace GamesServiceIds
