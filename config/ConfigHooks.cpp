#include "config/ConfigHooks.h"

#include "config/RemoteConfig.h"
#include "platform/log/Log.h"

void ConfigHooks::ChooseMenuAd(RemoteConfig& config) {
    if (chooseMenuAd)
        chooseMenuAd(config);
    else
        Log::Info("Check_CurrentMenuAd: the cross-promotion is not connected yet");
}

void ConfigHooks::DownloadMoreGames(RemoteConfig& config) {
    if (downloadMoreGames)
        downloadMoreGames(config);
    else
        Log::Info("Download_MiniMoreGames: the cross-promotion is not connected yet");
}

void ConfigHooks::MenuAdStep(RemoteConfig& config) {
    if (menuAdStep) {
        menuAdStep(config);
        return;
    }
    Log::Info("Menu ad: the cross-promotion is not connected yet; the start-up goes on");
    config.LoadNextScene();
}

void ConfigHooks::HideMenuAdView() {
    if (hideMenuAdView) hideMenuAdView();
}

void ConfigHooks::InitPushService(const std::string& appId) {
    if (initPushService)
        initPushService(appId);
    else
        Log::Info("Init_OneSignal: the push notifications are not connected yet");
}
