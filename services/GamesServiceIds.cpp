/*
 * Builds the achievement definitions, the leaderboard title and the screen texts for the games
 * service. Each text is looked up by tag at the moment of the call, with a built-in fallback, so
 * the results do not follow a language change and have to be built again after one.
 */
#include "services/GamesServiceIds.h"

#include "services/LocalizedLabels.h"

namespace GamesServiceIds {
namespace {
constexpr const char* kTitles[kAchievementCount] = {
    "First Roll",  "Warm Up",      "Getting There", "Zig Zagger",    "Sharp Turns",
    "Road Runner", "Half Century", "Unstoppable",   "Corner Master", "Centurion"};
} // namespace

std::vector<AchievementDefinition> Achievements(const std::vector<std::string>& ids) {
    std::vector<AchievementDefinition> out;
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        AchievementDefinition d;
        d.id = ids[slot];
        if (slot < static_cast<size_t>(kAchievementCount)) {
            // Tags count from 1 and slots from 0: slot 3 asks for ach_title_4 and falls back to
            // "Zig Zagger".
            d.title = LocalizedLabels::TextOr("ach_title_" + std::to_string(slot + 1), kTitles[slot]);
            if (slot == 0) {
                d.description = LocalizedLabels::TextOr("ach_first_desc", "Finish your first run");
            } else {
                // Slot 0 has no threshold, so the table is shifted by one: slot 3 reads entry 2,
                // which is 20.
                const TagReplacement n{"{n}", std::to_string(kScoreThresholds[slot - 1])};
                d.description =
                    LocalizedLabels::TextOr("ach_score_desc", "Reach a best score of {n}", std::span(&n, 1));
            }
        } else {
            // Past the tenth slot neither table has an entry, so the id itself stands in as the
            // title.
            d.title = d.id;
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::string LeaderboardTitle() {
    return LocalizedLabels::TextOr("leaderboard_title", "Best Scores");
}

GamesServiceTexts ScreenTexts() {
    GamesServiceTexts t;
    t.leaderboard = LocalizedLabels::TextOr("leaderboard", "LEADERBOARD");
    t.achievements = LocalizedLabels::TextOr("achievements", "ACHIEVEMENTS");
    // From here on the fallback is the struct's own default, read before the assignment replaces
    // it.
    t.unlockedCount = LocalizedLabels::TextOr("games_unlocked_count", t.unlockedCount);
    t.noScores = LocalizedLabels::TextOr("games_no_scores", t.noScores);
    t.achievementUnlocked = LocalizedLabels::TextOr("games_achievement_unlocked", t.achievementUnlocked);
    t.signedInAs = LocalizedLabels::TextOr("games_signed_in_as", t.signedInAs);
    return t;
}
} // namespace GamesServiceIds
