#include "promotion/GamesServiceCalls.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"
#include "promotion/AchievementChecks.h"
#include "services/GamesService.h"

void GamesServiceCalls::UnlockAchievement(int slot) {
    GamesService* games = GamesService::Current();
    if (!games || slot < 0 || static_cast<size_t>(slot) >= games->achievementIds.size()) return;
    games->UnlockAchievement(games->achievementIds[static_cast<size_t>(slot)]);
}

void GamesServiceCalls::CheckAchievementUnlock() {
    if (AchievementChecks* checks = AchievementChecks::Current()) checks->UnlockEarned();
}

void GamesServiceCalls::PushLeaderboard(int value) {
    if (!Prefs::HasKey(kLeaderboardKey)) Prefs::SetInt(kLeaderboardKey, 0);
    if (Prefs::GetInt(kLeaderboardKey) >= value) return;
    GamesService* games = GamesService::Current();
    // A score the service cannot take now (signed out) is not recorded as posted: it goes with
    // the next push while signed in.
    if (!games) return;
    if (!games->Authenticated()) {
        games->PostToLeaderboard(value); // says why nothing is posted
        return;
    }
    Prefs::SetInt(kLeaderboardKey, value);
    games->PostToLeaderboard(value);
}
