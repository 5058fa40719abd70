#include "config/ConfigEvents.h"

#include "config/RemoteConfig.h"
#include "platform/log/Log.h"

void ConfigEvents::ChooseMenuAd(RemoteConfig& config) {
    if (!chooseMenuAd(config)) Log::Debug("Check_CurrentMenuAd: the cross-promotion is not connected yet");
}

void ConfigEvents::DownloadMoreGames(RemoteConfig& config) {
    if (!downloadMoreGames(config))
        Log::Debug("Download_MiniMoreGames: the cross-promotion is not connected yet");
}

void ConfigEvents::MenuAdStep(RemoteConfig& config) {
    if (menuAdStep(config)) return;
    Log::Debug("Menu ad: the cross-promotion is not connected yet; the start-up goes on");
    config.LoadNextScene();
}

void ConfigEvents::InitPushService(const std::string& appId) {
    if (!initPushService(appId)) Log::Debug("Init_OneSignal: the push notifications are not connected yet");
}

void ConfigEvents::DisconnectAll() {
    chooseMenuAd.Clear();
    downloadMoreGames.Clear();
    menuAdStep.Clear();
    initPushService.Clear();
    startupEnded.DisconnectAll();
    adOrdersRead.DisconnectAll();
    adDelayRead.DisconnectAll();
    menuDue.Clear();
}
