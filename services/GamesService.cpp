#include "services/GamesService.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/GamesPlatformService.h"
#include "services/GamesServiceIds.h"
#include "services/Localization.h"

namespace {
GamesPlatformService& Service() {
    return GamesPlatformService::Current();
}

// The service learns the game's achievements, leaderboard and texts (in the language in force) as
// the SDK would be set up.
void DescribeTheGame(const GamesService& games) {
    const std::string& leaderboard = games.leaderboardId;
    Service().Define(GamesServiceIds::Achievements(games.achievementIds),
                     {{leaderboard, GamesServiceIds::LeaderboardTitle()}});
    Service().SetTexts(GamesServiceIds::ScreenTexts());
    Service().SetDefaultLeaderboard(leaderboard);
}
} // namespace

GamesService* GamesService::Current() {
    if (!instance_) instance_ = FindObjectOfType<GamesService>(true);
    return instance_;
}

// Puts back the statics that outlive a scene, so the next run signs in by itself again and does
// not start with an old manager's pointer.
void GamesService::ResetStatics() {
    autoAuthenticate = true;
    instance_ = nullptr;
}

void GamesService::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
    // Its screens and banner follow the player's choice of language.
    languageListener_ = Localization::AddLanguageListener([this](const std::string&) {
        if (described_) DescribeTheGame(*this);
    });
}

void GamesService::OnDestroy() {
    // The listener captures this, so it must not outlive the manager. A duplicate that left Awake
    // early still holds 0, which matches no listener because ids start at 1.
    Localization::RemoveLanguageListener(languageListener_);
    if (instance_ == this) instance_ = nullptr;
}

void GamesService::Start() {
    if (!autoAuthenticate) return;
    // Cleared before the attempt, so a later manager does not try again even if this one fails.
    autoAuthenticate = false;
    Authenticate();
}

bool GamesService::Authenticated() const {
    return Service().authenticated();
}

void GamesService::Authenticate() {
    if (Authenticated() || authenticating_) {
        Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    DescribeTheGame(*this);
    described_ = true;
    authenticating_ = true;
    const WeakRef<GamesService> self = gameObject().Weak(this);
    Service().Authenticate([self](bool ok) {
        if (GamesService* g = self.get()) g->authenticating_ = false;
        if (ok)
            Log::Debug("Login successful!");
        else
            Log::Warning("Failed to sign in with Google Play Games.");
    });
}

void GamesService::SignOut() {
    Service().SignOut();
    authenticating_ = false;
}

void GamesService::UnlockAchievement(const std::string& id) {
    if (!Authenticated() || unlockedAchievements_.count(id)) return;
    Service().ReportProgress(id, 100.0, {});
    unlockedAchievements_[id] = true;
}

void GamesService::IncrementAchievement(const std::string& id, int steps) {
    // Steps for one id add up: 2 and then 3 leave a single entry of 5, sent as one report.
    pendingIncrements_[id] += steps;
}

void GamesService::FlushAchievements() {
    if (!Authenticated()) return;
    for (const auto& [id, steps] : pendingIncrements_)
        Service().IncrementAchievement(id, steps, {});
    pendingIncrements_.clear();
}

void GamesService::PostToLeaderboard(int score) {
    if (!Authenticated() || score <= highestPostedScore_) {
        Log::Warning("Not reporting score, auth = " + std::string(Authenticated() ? "True" : "False") + " " +
                     std::to_string(score) + " <= " + std::to_string(highestPostedScore_));
        return;
    }
    Service().ReportScore(score, leaderboardId, {});
    highestPostedScore_ = score;
}

void GamesService::ShowLeaderboardUI() {
    if (Authenticated()) Service().ShowLeaderboardUI();
}

void GamesService::ShowAchievementsUI() {
    if (Authenticated()) Service().ShowAchievementsUI();
}
