#pragma once
#include <functional>
#include <string>

class RemoteConfig;

// Calls from the configuration reader towards the layers built on it: the cross-promotion (menu ad
// and more-games strip) and the push notifications. Those layers install them; until then each
// call writes one log line saying it is not connected, and the start-up goes on without it.
struct ConfigHooks {
    // Check_CurrentMenuAd: picks the menu ad from the lists just read.
    static inline std::function<void(RemoteConfig&)> chooseMenuAd;
    // Download_MiniMoreGames: builds the strip list and caches its pictures.
    static inline std::function<void(RemoteConfig&)> downloadMoreGames;
    // The menu-ad step that closes the reading of the main document; it ends the start-up itself
    // (LoadNextScene) once the menu ad is done with. Unconnected: the start-up ends at once.
    static inline std::function<void(RemoteConfig&)> menuAdStep;
    // Hides the menu-ad view when the start-up ends (there is none until it is built).
    static inline std::function<void()> hideMenuAdView;
    // Init_OneSignal: starts the push service with the category's app id.
    static inline std::function<void(const std::string& appId)> initPushService;

    static void ChooseMenuAd(RemoteConfig& config);
    static void DownloadMoreGames(RemoteConfig& config);
    static void MenuAdStep(RemoteConfig& config);
    static void HideMenuAdView();
    static void InitPushService(const std::string& appId);
};
