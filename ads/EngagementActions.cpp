#include "ads/EngagementActions.h"

#include <algorithm>
#include <cctype>

#include "ads/ConfigReading.h"
#include "ads/RemoteConfig.h"
#include "ads/ScoreShare.h"
#include "ads/Sharing.h"
#include "ads/VersionOrder.h"
#include "economy/EngagementHooks.h"
#include "economy/RateSharePrompts.h"
#include "effects/Digits.h"
#include "effects/Toast.h"
#include "gameplay/Records.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "screens/HudScreen.h"
#include "screens/ScreenHooks.h"
#include "screens/UiRoot.h"
#include "services/AchievementChecks.h"
#include "services/GamesService.h"
#include "services/LocalizedLabels.h"

namespace {
std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char. The text is changed byte by byte.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::vector<int>& RateLevels() {
    // The function returns a reference, so the case without a configuration needs an empty list
    // that outlives the call.
    static const std::vector<int> none;
    const RemoteConfig* c = RemoteConfig::Get();
    return c ? c->rateLevels : none;
}

const std::vector<int>& ShareLevels() {
    static const std::vector<int> none;
    const RemoteConfig* c = RemoteConfig::Get();
    return c ? c->shareLevels : none;
}
} // namespace

EngagementActions* EngagementActions::Get() {
    if (!instance_) instance_ = FindObjectOfType<EngagementActions>(true);
    return instance_;
}

void EngagementActions::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
    ConnectHooks();
    // A reward still owed when the last session ended is paid as it would have been.
    if (Prefs::HasKey(kRateOwedKey)) Invoke(&EngagementActions::AddRateCoinsWithDelay, kRewardDelay);
    if (Prefs::HasKey(kShareOwedKey)) Invoke(&EngagementActions::AddShareCoinsWithDelay, kRewardDelay);
}

void EngagementActions::OnDestroy() {
    // A duplicate that never became the instance must leave the hooks of the remaining one alone.
    if (instance_ != this) return;
    instance_ = nullptr;
    if (!ownsHooks_) return;
    ScreenHooks::checkForRate = {};
    ScreenHooks::checkForShare = {};
    ScreenHooks::checkAchievements = {};
    EngagementHooks::rateSuccess = {};
    EngagementHooks::shareSuccess = {};
    EngagementHooks::checkForPromoCode = {};
    EngagementHooks::rateGame = {};
    EngagementHooks::openDeveloperPage = {};
    EngagementHooks::shareGame = {};
    EngagementHooks::shareScore = {};
}

// The screens and the popups reach these actions while the hub lives, unless something else (a
// test) has taken their calls.
void EngagementActions::ConnectHooks() {
    // The ten hooks are taken together or not at all: a single one already set leaves them all as
    // they are, and OnDestroy then clears none.
    ownsHooks_ = !ScreenHooks::checkForRate && !ScreenHooks::checkForShare &&
                 !ScreenHooks::checkAchievements && !EngagementHooks::rateSuccess &&
                 !EngagementHooks::shareSuccess && !EngagementHooks::checkForPromoCode &&
                 !EngagementHooks::rateGame && !EngagementHooks::openDeveloperPage &&
                 !EngagementHooks::shareGame && !EngagementHooks::shareScore;
    if (!ownsHooks_) return;
    ScreenHooks::checkForRate = [](int played, float delay) {
        if (EngagementActions* e = Get()) e->CheckForRate(played, delay);
    };
    ScreenHooks::checkForShare = [](int played, float delay) {
        if (EngagementActions* e = Get()) e->CheckForShare(played, delay);
    };
    ScreenHooks::checkAchievements = [] {
        EngagementActions* e = Get();
        if (!e) return;
        // The game over stores a new best only as its screen comes in; the run that set it counts
        // at once.
        const UiRoot* canvas = UiRoot::Current();
        const int run = canvas && canvas->hudScreen ? canvas->hudScreen->score : 0;
        // With a stored best of 40 and a run of 55, 55 is used for both the achievements and the
        // leaderboard; without a HUD the run counts as 0 and the stored best decides.
        const int best = std::max(Records::GetBest(), run);
        if (AchievementChecks* checks = AchievementChecks::Get()) checks->UnlockEarnedFor(best);
        // The leaderboard hears of every new best, or it would never hold a score.
        e->PushLeaderboard(best);
    };
    EngagementHooks::rateSuccess = [] {
        if (EngagementActions* e = Get()) e->RateSuccess();
    };
    EngagementHooks::shareSuccess = [] {
        if (EngagementActions* e = Get()) e->ShareSuccess();
    };
    EngagementHooks::checkForPromoCode = [](const std::string& code) {
        if (EngagementActions* e = Get()) e->CheckForPromoCode(code);
    };
    EngagementHooks::rateGame = [] {
        if (EngagementActions* e = Get()) e->CallRateGame();
    };
    EngagementHooks::openDeveloperPage = [] {
        if (EngagementActions* e = Get()) e->CallMoreGames();
    };
    // Works through ScoreShare alone, so unlike the other hooks it does not need this object.
    EngagementHooks::shareGame = [] {
        if (ScoreShare* s = ScoreShare::Instance)
            s->ShareText();
        else
            Log::Warning("shareText: no score share in this scene");
    };
    EngagementHooks::shareScore = [](int score) {
        if (EngagementActions* e = Get()) e->CallNativeShareGameScore(score);
    };
}

void EngagementActions::Track(TrackingEvent event) {
    if (AdsHub::onTrackingEvent) AdsHub::onTrackingEvent(event, 0);
}

// ---- Prompts ----

void EngagementActions::CheckForRate(int gamesPlayed, float delay) {
    // The presence of the key ends the prompts for good, whatever its value. It is tested before
    // the wait, not again after it.
    if (Prefs::HasKey(kRatedKey)) return;
    StartSequence(RateCheck(gamesPlayed, delay));
    Log::Info("Am Here : " + std::to_string(gamesPlayed));
}

Sequence EngagementActions::RateCheck(int gamesPlayed, float delay) {
    co_await WaitSeconds{delay};
    // The levels are read after the delay, so a configuration that arrives during the wait still
    // counts. The match is exact: with levels 3 and 10 the prompt comes at 3 and 10 games, not at
    // 4. Returning at the first match keeps a level listed twice from prompting twice.
    for (const int level : RateLevels()) {
        if (level != gamesPlayed) continue;
        Log::Info("Call Rate Is Here : " + std::to_string(level));
        if (RateSharePrompts* prompts = RateSharePrompts::Get()) prompts->RateIn();
        co_return;
    }
}

void EngagementActions::CheckForShare(int gamesPlayed, float delay) {
    if (Prefs::HasKey(kSharedKey)) return;
    StartSequence(ShareCheck(gamesPlayed, delay));
}

Sequence EngagementActions::ShareCheck(int gamesPlayed, float delay) {
    co_await WaitSeconds{delay};
    // Follows the same rules as RateCheck, with the share levels and a key of its own, so rating
    // does not stop the share prompt.
    for (const int level : ShareLevels()) {
        if (level != gamesPlayed) continue;
        Log::Info("Call Share Is Here : " + std::to_string(level));
        if (RateSharePrompts* prompts = RateSharePrompts::Get()) prompts->ShareIn();
        co_return;
    }
}

// The flag and the reward it owes are saved together, and the reward is paid together with the
// end of the debt, so a kill in the delay leaves it owed: the next start pays it.
void EngagementActions::RateSuccess() {
    CallRateGame();
    const RemoteConfig* c = RemoteConfig::Get();
    Owe(kRatedKey, kRateOwedKey, c ? c->rateReward : 0);
    Invoke(&EngagementActions::AddRateCoinsWithDelay, kRewardDelay);
    Track(TrackingEvent::ClickRate);
}

void EngagementActions::ShareSuccess() {
    CallNativeShareGame();
    const RemoteConfig* c = RemoteConfig::Get();
    Owe(kSharedKey, kShareOwedKey, c ? c->shareReward : 0);
    Invoke(&EngagementActions::AddShareCoinsWithDelay, kRewardDelay);
    Track(TrackingEvent::ClickShare);
}

void EngagementActions::Owe(const char* doneKey, const char* owedKey, int reward) {
    // Pressed again once done (a prompt shown twice) owes nothing more.
    const bool first = !Prefs::HasKey(doneKey);
    Prefs::Batch batch;
    Prefs::SetString(doneKey, "Yes");
    if (first && reward > 0) Prefs::SetInt(owedKey, reward);
}

void EngagementActions::RewardAfterPrompt(const char* owedKey) {
    if (!Prefs::HasKey(owedKey)) return;
    const int reward = Prefs::GetInt(owedKey);
    {
        Prefs::Batch batch; // the gems and the end of the debt
        if (reward > 0) AdsHub::SetCoins(reward, false);
        Prefs::DeleteKey(owedKey);
    }
    if (reward <= 0) return;
    const TagReplacement gems{"{gems}", std::to_string(reward)};
    Toast::Show(LocalizedLabels::TextOr("toast_rate_reward", "{gems} Gems are Successfully Added",
                                        std::span(&gems, 1)));
}

void EngagementActions::AddRateCoinsWithDelay() {
    RewardAfterPrompt(kRateOwedKey);
}

void EngagementActions::AddShareCoinsWithDelay() {
    RewardAfterPrompt(kShareOwedKey);
}

// ---- Pages and shares ----

void EngagementActions::OpenAddress(const std::string& address) {
    if (address.empty()) {
        Log::Warning("No address is set for this page");
        return;
    }
    // The desktop has no store app: its links open as the store's web pages.
    const std::optional<std::string> page = storeLinks.WebPageFor(address);
    // An address with no web page of its own, such as a social page, is opened as it stands.
    Application::OpenURL(page ? *page : address);
}

void EngagementActions::CallMoreGames() {
    OpenAddress(storeLinks.DeveloperPage());
    // Counted as a click even when no address was set and OpenAddress opened nothing.
    Track(TrackingEvent::ClickMoreGames);
}

void EngagementActions::CallFbLike() {
    if (const AdsHub* hub = AdsHub::Get()) OpenAddress(hub->facebookUrl);
}

void EngagementActions::CallInstaFollow() {
    if (const AdsHub* hub = AdsHub::Get()) OpenAddress(hub->instagramUrl);
}

void EngagementActions::CallTwitterFollow() {
    if (const AdsHub* hub = AdsHub::Get()) OpenAddress(hub->twitterUrl);
}

void EngagementActions::CallYoutubeSubscribe() {
    if (const AdsHub* hub = AdsHub::Get()) OpenAddress(hub->youTubeUrl);
}

void EngagementActions::CallRateGame() {
    OpenAddress(storeLinks.StorePage(Application::identifier()));
}

// Opens the store page exactly as rating does; sending a text with a link is the work of
// CallNativeShareGame.
void EngagementActions::CallFBShareGame() {
    CallRateGame();
}

void EngagementActions::CallShareGame() {
    CallRateGame();
}

void EngagementActions::CallNativeShareGame() {
    Sharing::ShareText(Application::productName(), "Here is a Best Game to Play, Get it for Free!!!",
                       storeLinks.ShareLink(Application::identifier()));
}

void EngagementActions::CallNativeShareGameScore(int score) {
    // A score of 120 gives "Beat My Score : 120 !", followed by the link as a separate argument.
    Sharing::ShareText(Application::productName(), "Beat My Score : " + std::to_string(score) + " !",
                       storeLinks.ShareLink(Application::identifier()));
}

// ---- Promo codes ----

void EngagementActions::CheckForPromoCode(const std::string& typed) {
    const RemoteConfig* c = RemoteConfig::Get();
    if (!c || c->promoCodes.empty()) return;
    comparedCodes = 0;
    // Codes are compared in lower case (typed and listed alike), and the redemption is kept under
    // the code as compared, so one listed code pays once however it is typed.
    const std::string code = Lower(typed);
    const int count = static_cast<int>(c->promoCodes.size());
    for (int i = 0; i < count; ++i) {
        ++comparedCodes;
        const std::string listed = Lower(c->promoCodes[static_cast<size_t>(i)]);
        if (!listed.empty() && code == listed) {
            const std::string key = kPromoKeyPrefix + code;
            if (Prefs::HasKey(key)) {
                Log::Info("PromoCode Used Already");
                Toast::Show(LocalizedLabels::TextOr("toast_promo_used", "PromoCode Used Already"));
                return;
            }
            const std::string rewardText = static_cast<size_t>(i) < c->promoRewards.size()
                                               ? c->promoRewards[static_cast<size_t>(i)]
                                               : "";
            const std::optional<int> reward = Digits::ParseInt(rewardText);
            // A reward that is not a whole number of gems in range pays nothing and leaves the code
            // unredeemed.
            if (!reward || !ConfigRanges::kReward.Holds(*reward)) {
                Log::Warning("Promo code " + typed + ": its reward \"" + rewardText +
                             "\" is not a whole number of gems from " +
                             std::to_string(ConfigRanges::kReward.low) + " to " +
                             std::to_string(ConfigRanges::kReward.high) + "; the code stays unredeemed");
                return;
            }
            Log::Info("Promo Success : " + typed + " Reward : " + rewardText);
            Prefs::Batch batch; // the gems and the code's mark
            AdsHub::SetCoins(*reward, true);
            Prefs::SetString(key, kPromoKeyPrefix + code + "SUCCESS");
            Track(TrackingEvent::PromoCodeUsed);
            return;
        }
        if (comparedCodes == count) {
            Log::Info("PromoCode Entered Incorrect");
            Toast::Show(LocalizedLabels::TextOr("toast_promo_wrong", "PromoCode Entered Incorrect"));
        }
    }
}

// ---- Update, games service ----

bool EngagementActions::CheckGameUpdate() const {
    const std::string installed = Application::version();
    const std::string& live = RemoteConfig::liveVersion;
    Log::Info("APK VERSION : " + installed + " : LIVE VERSION : " + live);
    // True means the installed version is the live one or newer: an order of 0 or 1 gives true, -1
    // gives false. When the two cannot be ordered, only identical texts count as up to date.
    if (const std::optional<int> order = VersionOrder::Compare(installed, live)) return *order >= 0;
    return installed == live;
}

void EngagementActions::UnlockAch(int slot) {
    const AdsHub* hub = AdsHub::Get();
    // The slot is tested for being negative before the cast, which would otherwise turn it into a
    // huge index.
    if (!hub || slot < 0 || static_cast<size_t>(slot) >= hub->achievementIds.size()) return;
    if (GamesService* games = GamesService::Get())
        games->UnlockAchievement(hub->achievementIds[static_cast<size_t>(slot)]);
}

void EngagementActions::CheckAchUnlock() {
    if (AchievementChecks* checks = AchievementChecks::Get()) checks->UnlockEarned();
}

void EngagementActions::PushLeaderboard(int value) {
    if (!Prefs::HasKey(kLeaderboardKey)) Prefs::SetInt(kLeaderboardKey, 0);
    // Only a value above the last one handed over goes on: with 50 stored, 50 stops here and 51 is
    // posted. The key starts at 0, so a score of 0 is not posted.
    if (Prefs::GetInt(kLeaderboardKey) >= value) return;
    GamesService* games = GamesService::Get();
    // A score the service cannot take now (signed out) is not recorded as posted: it goes with
    // the next push while signed in.
    if (!games) return;
    if (!games->Authenticated()) {
        games->PostToLeaderboard(value); // says why nothing is posted
        return;
    }
    // Recorded when the value is handed to the service, without waiting for an answer, so the same
    // best is not posted again after each game.
    Prefs::SetInt(kLeaderboardKey, value);
    games->PostToLeaderboard(value);
}
