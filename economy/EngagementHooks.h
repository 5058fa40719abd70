#pragma once
#include <functional>
#include <string>

// Calls from the home screen's popups towards the engagement actions of the ads layer (rate,
// share, promo codes, store pages). The engagement layer installs them; until it does, each call
// only logs that it is not connected. ResetProcessState empties them.
struct EngagementHooks {
    static inline std::function<void()> rateSuccess;  // the rate prompt's rate button
    static inline std::function<void()> shareSuccess; // the share prompt's share button
    static inline std::function<void(const std::string& code)> checkForPromoCode;
    static inline std::function<void()> rateGame;            // open this game's store page
    static inline std::function<void()> openDeveloperPage;   // the makers' page in the store
    static inline std::function<void()> shareGame;           // the share sheet with the best score
    static inline std::function<void(int score)> shareScore; // the share sheet with a score

    static void RateSuccess();
    static void ShareSuccess();
    static void CheckForPromoCode(const std::string& code);
    static void RateGame();
    static void OpenDeveloperPage();
    static void ShareGame();
    static void ShareScore(int score);
};
