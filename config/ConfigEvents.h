#pragma once
#include <string>

#include "platform/engine/Signal.h"

class RemoteConfig;

// What the configuration reader tells and asks the layers built on it (the cross-promotion's menu
// ad and more-games strip, the push notifications, the ads); the composition connects them. Each question
// answers whether a layer took the step: unanswered, or answered "no", the reader writes one log line saying
// it is not connected, and the start-up goes on without it.
struct ConfigEvents {
    // Check_CurrentMenuAd: picks the menu ad from the lists just read.
    static inline Query<bool, RemoteConfig&> chooseMenuAd{false};
    // Download_MiniMoreGames: builds the strip list and caches its pictures.
    static inline Query<bool, RemoteConfig&> downloadMoreGames{false};
    // The menu-ad step that closes the reading of the main document; the layer that takes it ends
    // the start-up itself (LoadNextScene) once the menu ad is done with. Not taken: it ends at once.
    static inline Query<bool, RemoteConfig&> menuAdStep{false};
    // Init_OneSignal: starts the push service with the category's app id.
    static inline Query<bool, const std::string&> initPushService{false};
    // The start-up ends: the menu-ad view hides.
    static inline Signal<> startupEnded;
    // The ad orders have been read: the rotations take their first turns.
    static inline Signal<> adOrdersRead;
    // The per-game document has been read whole: its ad delay holds for every later request.
    static inline Signal<float> adDelayRead;
    // The start-up is over: the menu loads after this many seconds; false when nothing can load it.
    static inline Query<bool, float> menuDue{false};

    // The reader's side: each asks the question above and logs when nobody took it.
    static void ChooseMenuAd(RemoteConfig& config);
    static void DownloadMoreGames(RemoteConfig& config);
    static void MenuAdStep(RemoteConfig& config);
    static void InitPushService(const std::string& appId);

    // Drops every answer and receiver.
    static void DisconnectAll();
};
