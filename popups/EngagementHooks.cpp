#include "popups/EngagementHooks.h"

#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "promotion/EngagementActions.h"
#include "promotion/ScoreShare.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] {
        EngagementHooks::rateSuccess = {};
        EngagementHooks::shareSuccess = {};
        EngagementHooks::checkForPromoCode = {};
        EngagementHooks::rateGame = {};
        EngagementHooks::openDeveloperPage = {};
        EngagementHooks::shareGame = {};
        EngagementHooks::shareScore = {};
    });
    return true;
}();

// The override a test put in place, else the action on the live engagement actions, else a log
// line: the popups then work without them.
template <typename Override, typename Action>
void Reach(const char* name, const Override& override, const Action& action) {
    (void)kRegistered;
    if (override) {
        action(nullptr);
        return;
    }
    if (EngagementActions* e = EngagementActions::Get()) {
        action(e);
        return;
    }
    Log::Info(std::string(name) + ": the engagement actions are not connected yet");
}
} // namespace

void EngagementHooks::RateSuccess() {
    Reach("Rate_Success", rateSuccess, [](EngagementActions* e) { e ? e->RateSuccess() : rateSuccess(); });
}

void EngagementHooks::ShareSuccess() {
    Reach("Share_Success", shareSuccess, [](EngagementActions* e) { e ? e->ShareSuccess() : shareSuccess(); });
}

void EngagementHooks::CheckForPromoCode(const std::string& code) {
    Reach("CheckFor_PromoCode", checkForPromoCode,
          [&code](EngagementActions* e) { e ? e->CheckForPromoCode(code) : checkForPromoCode(code); });
}

void EngagementHooks::RateGame() {
    Reach("Call_RateGame", rateGame, [](EngagementActions* e) { e ? e->CallRateGame() : rateGame(); });
}

void EngagementHooks::OpenDeveloperPage() {
    Reach("RateClick", openDeveloperPage, [](EngagementActions* e) { e ? e->CallMoreGames() : openDeveloperPage(); });
}

void EngagementHooks::ShareGame() {
    Reach("shareText", shareGame, [](EngagementActions* e) {
        if (!e) {
            shareGame();
        } else if (ScoreShare* s = ScoreShare::Instance) {
            s->ShareText();
        } else {
            Log::Warning("shareText: no score share in this scene");
        }
    });
}

void EngagementHooks::ShareScore(int score) {
    Reach("Call_NativeShareGameScore", shareScore,
          [score](EngagementActions* e) { e ? e->CallNativeShareGameScore(score) : shareScore(score); });
}
