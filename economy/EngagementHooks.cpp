/*
 * Forwards the popups' rate, share, promo code and store actions to functions installed from
 * outside. Each method tests its own std::function and calls it, or else logs through
 * NotConnected. The functions are static, so they stay installed across scene loads until they are
 * replaced or the process reset empties them.
 */
#include "economy/EngagementHooks.h"

#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
// The reset is registered by the initialiser itself; a new hook must be added to this list, or it
// would survive a reset.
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

void NotConnected(const char* action) {
    Log::Info(std::string(action) + ": the engagement actions are not connected yet");
}
} // namespace

void EngagementHooks::RateSuccess() {
    (void)kRegistered;
    // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
    // methods below.
    if (rateSuccess)
        rateSuccess();
    else
        NotConnected("Rate_Success");
}

void EngagementHooks::ShareSuccess() {
    if (shareSuccess)
        shareSuccess();
    else
        NotConnected("Share_Success");
}

void EngagementHooks::CheckForPromoCode(const std::string& code) {
    if (checkForPromoCode)
        checkForPromoCode(code);
    else
        NotConnected("CheckFor_PromoCode");
}

void EngagementHooks::RateGame() {
    if (rateGame)
        rateGame();
    else
        NotConnected("Call_RateGame");
}

void EngagementHooks::OpenDeveloperPage() {
    if (openDeveloperPage)
        openDeveloperPage();
    else
        NotConnected("RateClick");
}

void EngagementHooks::ShareGame() {
    if (shareGame)
        shareGame();
    else
        NotConnected("shareText");
}

void EngagementHooks::ShareScore(int score) {
    if (shareScore)
        shareScore(score);
    else
        NotConnected("Call_NativeShareGameScore");
}
