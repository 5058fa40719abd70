#include "platform/services/PlatformServices.h"

#include "platform/engine/ProcessReset.h"
#include "platform/services/EventSink.h"
#include "platform/services/GamesPlatformService.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PushService.h"
#include "platform/services/ServiceBanner.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/services/Vibrator.h"

namespace PlatformServices {
void EnsureRegistered() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterProcessReset(Reset);
    RegisterBuildServices();
}

void Reset() {
    ServiceSlot<PushService>::RestoreBuild();
    ServiceSlot<GamesPlatformService>::RestoreBuild();
    ServiceSlot<EventSink>::RestoreBuild();
    ServiceSlot<ShareSheet>::RestoreBuild();
    ServiceSlot<Vibrator>::RestoreBuild();

    LocalPushService& push = LocalPushService::Current();
    push.Close();
    push.onTrayChanged = {};
    push.SetInGameTexts({});
    LocalGamesService& games = LocalGamesService::Current();
    games.Close();
    games.signInSeconds = 0.8;
    games.failSignIn = false;
    games.texts = {};
    Toast::ResetStatics();
    ServiceBanner::ResetStatics();
    // The others start afresh.
    RegisterBuildServices();
}
} // namespace PlatformServices

PushService& PushService::Current() {
    return ServiceSlot<PushService>::Current();
}

GamesPlatformService& GamesPlatformService::Current() {
    return ServiceSlot<GamesPlatformService>::Current();
}

EventSink& EventSink::Current() {
    return ServiceSlot<EventSink>::Current();
}

ShareSheet& ShareSheet::Current() {
    return ServiceSlot<ShareSheet>::Current();
}

Vibrator& Vibrator::Current() {
    return ServiceSlot<Vibrator>::Current();
}
