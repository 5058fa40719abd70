#pragma once
#include <string>
#include <vector>

#include "platform/engine/Signal.h"

// What the services tell the layers above them and ask of them; the composition connects them.
struct ServicesEvents {
    // The player opened a notification that pays these gems.
    static inline Signal<int> notificationGemsOpened;
    // The game's category as the documents name it ("Casual"), for the push service's start line.
    static inline Query<std::string> gameCategoryName{std::string("Other")};
    // The games service's leaderboard and the achievements, as the game's setup names them.
    static inline Query<std::string> leaderboardId{std::string()};
    static inline Query<std::vector<std::string>> achievementIds{std::vector<std::string>()};

    // Disconnects every receiver and answer.
    static void DisconnectAll() {
        notificationGemsOpened.DisconnectAll();
        gameCategoryName.Clear();
        leaderboardId.Clear();
        achievementIds.Clear();
    }
};
