#include <memory>

#include "platform/services/ClipboardShareSheet.h"
#include "platform/services/EventFileSink.h"
#include "platform/services/GamepadVibrator.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSlot.h"

// The desktop's services: the local stand-ins of the push, games, attribution and analytics
// services, the clipboard for sharing and the game controllers' rumble.
void RegisterBuildServices() {
    ServiceSlot<PushService>::RegisterBuild(LocalPushService::Current());
    ServiceSlot<GamesPlatformService>::RegisterBuild(LocalGamesService::Current());
    ServiceSlot<EventSink>::RegisterBuild(std::make_unique<EventFileSink>());
    ServiceSlot<ShareSheet>::RegisterBuild(std::make_unique<ClipboardShareSheet>());
    ServiceSlot<Vibrator>::RegisterBuild(std::make_unique<GamepadVibrator>());
}
