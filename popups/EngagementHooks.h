#pragma once
#include <functional>
#include <string>

// Calls from the home screen's popups towards the engagement actions (rate, share, promo codes,
// store pages): each reaches the live engagement actions, or logs that there are none. A test may
// put its own function in an action's place; ResetProcessState empties them.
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
