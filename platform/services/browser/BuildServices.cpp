#include <memory>

#include "platform/services/ClipboardShareSheet.h"
#include "platform/services/EventFileSink.h"
#include "platform/services/GamepadVibrator.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSlot.h"

// The browser's services: the same local stand-ins as the desktop's for now (the page's own share,
// vibration and notification services take their slot here, one line each, as they come).
void RegisterBuildServices() {
    ServiceSlot<PushService>::RegisterBuild(LocalPushService::Current());
    ServiceSlot<GamesPlatformService>::RegisterBuild(LocalGamesService::Current());
    ServiceSlot<EventSink>::RegisterBuild(std::make_unique<EventFileSink>());
    ServiceSlot<ShareSheet>::RegisterBuild(std::make_unique<ClipboardShareSheet>());
    ServiceSlot<Vibrator>::RegisterBuild(std::make_unique<GamepadVibrator>());
}
