#include "platform/services/LocalGamesService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/services/GamesServiceScreens.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/SqliteFile.h"

namespace {
// An achievement row with unlocked_epoch NULL is still locked and only carries its steps. The
// growing id of a score settles ties between posts of the same second.
const char* kSchema = "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, steps INTEGER NOT NULL,"
                      " unlocked_epoch INTEGER);"
                      "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
                      " posted_epoch INTEGER NOT NULL);";

int64_t Epoch(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The profile's name: the desktop user's login name with a capital, or "Player".
std::string DefaultPlayerName() {
    const char* user = std::getenv("USER");
    // USER may be unset, which counts as empty. A name of up to 24 letters, digits and underscores
    // is taken: "anna_k" becomes "Anna_k", while "j.doe" falls back to "Player".
    std::string name = user ? user : "";
    if (name.size() > 24 || name.empty() ||
        !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        return "Player";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

LocalGamesService& LocalGamesService::Current() {
    PlatformServices::EnsureRegistered();
    static LocalGamesService service;
    return service;
}

// The earlier state is gone even when opening fails; the service then has no store and a sign-in
// will answer false.
bool LocalGamesService::Open(const std::filesystem::path& folder) {
    Close();
    std::string message;
    db_ = SqliteFile::Open(folder.empty() ? std::filesystem::path() : folder / "games.db", kSchema, &message);
    if (!db_) {
        Log::Warning("Games service: " + message + "; nothing will be kept");
        return false;
    }
    SqliteFile::Statement read = db_->Prepare("SELECT value FROM profile WHERE key = 'player_name'");
    // The name is stored on the first opening, so a later change of the login name does not rename
    // the player.
    if (read.Step()) {
        playerName_ = read.Text(0);
    } else {
        playerName_ = DefaultPlayerName();
        db_->Prepare("INSERT INTO profile(key, value) VALUES('player_name', ?)").Bind(1, playerName_).Run();
    }
    return true;
}

void LocalGamesService::Close() {
    db_.reset();
    achievements_.clear();
    leaderboards_.clear();
    defaultLeaderboard_.clear();
    playerName_ = "Player";
    signedIn_ = authenticating_ = false;
    scorePosts_ = progressReports_ = 0;
    // A sign-in still waiting in the queue sees a different number and drops its answer.
    ++session_;
}

void LocalGamesService::Define(std::vector<AchievementDefinition> achievements,
                               std::vector<std::pair<std::string, std::string>> leaderboards) {
    achievements_ = std::move(achievements);
    leaderboards_ = std::move(leaderboards);
}

// Even an answer known at once goes through the queue, so a caller's callback does not run inside
// the call that asked for it. An empty callback is allowed.
void LocalGamesService::Answer(Result onResult, bool ok) {
    MainThreadQueue::Post([onResult = std::move(onResult), ok] {
        if (onResult) onResult(ok);
    });
}

// A player already signed in gets true without the delay. Otherwise the outcome is decided when
// the delay ends, not here, so failSignIn and the state of the store count as they are at that
// moment.
void LocalGamesService::Authenticate(Result onResult) {
    if (signedIn_) {
        Answer(std::move(onResult), true);
        return;
    }
    authenticating_ = true;
    const uint64_t session = session_;
    MainThreadQueue::PostAt(Time::realtimeSinceStartup() + signInSeconds,
                            [this, session, onResult = std::move(onResult)] {
                                // After SignOut or Close the callback is not called at all, so a
                                // caller must not wait for it without end. The check comes before
                                // any member is changed, which protects a newer sign-in from this
                                // older answer.
                                if (session != session_) return; // signed out or closed meanwhile
                                authenticating_ = false;
                                signedIn_ = !failSignIn && db_ != nullptr;
                                if (onResult) onResult(signedIn_);
                            });
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    authenticating_ = false;
    ++session_;
    GamesServiceScreens::Close();
}

// Writes to out only when the id is found.
bool LocalGamesService::Known(const std::string& id, AchievementDefinition* out) const {
    for (const AchievementDefinition& d : achievements_)
        if (d.id == id) {
            *out = d;
            return true;
        }
    return false;
}

// Without a store or a row the result is the default: locked, with zero steps and no date.
AchievementStatus LocalGamesService::StatusOf(const AchievementDefinition& d) const {
    AchievementStatus s;
    s.definition = d;
    if (!db_) return s;
    SqliteFile::Statement q = db_->Prepare("SELECT steps, unlocked_epoch FROM achievements WHERE id = ?");
    q.Bind(1, d.id);
    if (q.Step()) {
        s.steps = static_cast<int>(q.Int(0));
        s.unlocked = !q.IsNull(1);
        if (s.unlocked) s.unlockedAt = WallClock::TimePoint(std::chrono::seconds(q.Int(1)));
    }
    return s;
}

void LocalGamesService::Unlock(const AchievementDefinition& d) {
    db_->Prepare(
           "INSERT INTO achievements(id, steps, unlocked_epoch) VALUES(?, ?, ?) "
           "ON CONFLICT(id) DO UPDATE SET steps = excluded.steps, unlocked_epoch = excluded.unlocked_epoch")
        .Bind(1, d.id)
        .Bind(2, static_cast<int64_t>(d.totalSteps))
        .Bind(3, Epoch(WallClock::Now()))
        .Run();
    Log::Debug("Games service: achievement unlocked: ", d.id);
    GamesServiceScreens::ShowUnlocked(texts.achievementUnlocked, d.title);
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, Result onResult) {
    AchievementDefinition d;
    if (!signedIn_ || !db_ || !Known(id, &d)) {
        Answer(std::move(onResult), false);
        return;
    }
    // Below 100 nothing is stored, yet the report is counted and answered with true. A repeat at
    // 100 or more is accepted too, but keeps the first unlock date and shows no second banner.
    if (percent >= 100.0 && !StatusOf(d).unlocked) Unlock(d);
    ++progressReports_;
    Answer(std::move(onResult), true);
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps, Result onResult) {
    AchievementDefinition d;
    // A definition with totalSteps 0 is not incremental and is refused here; ReportProgress is the
    // way to unlock it. Zero or negative steps are refused as well, so progress cannot go down.
    if (!signedIn_ || !db_ || !Known(id, &d) || d.totalSteps <= 0 || steps <= 0) {
        Answer(std::move(onResult), false);
        return;
    }
    const AchievementStatus s = StatusOf(d);
    if (!s.unlocked) {
        // The sum is made in 64 bits so that a huge step count cannot overflow, then capped at the
        // goal. With a goal of 10 and 8 stored, adding 1 stores 9, while adding 5 gives 13, capped
        // to 10, and unlocks.
        const int total =
            static_cast<int>(std::min<int64_t>(static_cast<int64_t>(s.steps) + steps, d.totalSteps));
        if (total >= d.totalSteps) {
            Unlock(d);
        } else {
            // Leaves unlocked_epoch out, so it stays NULL and the row still reads as locked.
            db_->Prepare("INSERT INTO achievements(id, steps) VALUES(?, ?) "
                         "ON CONFLICT(id) DO UPDATE SET steps = excluded.steps")
                .Bind(1, id)
                .Bind(2, static_cast<int64_t>(total))
                .Run();
        }
    }
    Answer(std::move(onResult), true);
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Result onResult) {
    const bool known = std::any_of(leaderboards_.begin(), leaderboards_.end(),
                                   [&](const auto& l) { return l.first == leaderboardId; });
    if (!signedIn_ || !db_ || !known) {
        Answer(std::move(onResult), false);
        return;
    }
    db_->Prepare("INSERT INTO scores(leaderboard, player, score, posted_epoch) VALUES(?, ?, ?, ?)")
        .Bind(1, leaderboardId)
        .Bind(2, playerName_)
        .Bind(3, score)
        .Bind(4, Epoch(WallClock::Now()))
        .Run();
    // Only the best ones are kept.
    db_->Prepare("DELETE FROM scores WHERE leaderboard = ? AND id NOT IN (SELECT id FROM scores WHERE "
                 "leaderboard = ? ORDER BY score DESC, posted_epoch ASC, id ASC LIMIT ?)")
        .Bind(1, leaderboardId)
        .Bind(2, leaderboardId)
        .Bind(3, static_cast<int64_t>(kKeptScores))
        .Run();
    ++scorePosts_;
    Answer(std::move(onResult), true);
}

// Follows the order given to Define. Stored progress for an id that is no longer defined stays in
// the database but is not listed.
std::vector<AchievementStatus> LocalGamesService::Achievements() const {
    std::vector<AchievementStatus> out;
    for (const AchievementDefinition& d : achievements_)
        out.push_back(StatusOf(d));
    return out;
}

// Works while signed out too. SQLite reads a negative LIMIT as no limit, so a negative count
// returns all rows of that leaderboard.
std::vector<LeaderboardEntry> LocalGamesService::TopScores(const std::string& leaderboardId,
                                                           int count) const {
    std::vector<LeaderboardEntry> out;
    if (!db_) return out;
    SqliteFile::Statement q =
        db_->Prepare("SELECT player, score, posted_epoch FROM scores WHERE leaderboard = ? "
                     "ORDER BY score DESC, posted_epoch ASC, id ASC LIMIT ?");
    q.Bind(1, leaderboardId).Bind(2, static_cast<int64_t>(count));
    while (q.Step())
        out.push_back({q.Text(0), q.Int(1), WallClock::TimePoint(std::chrono::seconds(q.Int(2)))});
    return out;
}

void LocalGamesService::ShowLeaderboardUI() {
    if (!signedIn_) return;
    std::string title = texts.leaderboard;
    // The default leaderboard's own title replaces the general text if it has one. An unknown
    // default id keeps the general text and gives an empty list.
    for (const auto& l : leaderboards_)
        if (l.first == defaultLeaderboard_ && !l.second.empty()) title = l.second;
    GamesServiceScreens::ShowLeaderboard(title, playerName_, TopScores(defaultLeaderboard_, 10), texts);
}

void LocalGamesService::ShowAchievementsUI() {
    if (!signedIn_) return;
    GamesServiceScreens::ShowAchievements(playerName_, Achievements(), texts);
}
