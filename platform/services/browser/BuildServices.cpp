#include <memory>
#include <string>

#include "platform/app/Host.h"

#include "platform/services/ClipboardShareSheet.h"
#include "platform/services/EventFileSink.h"
#include "platform/services/GamepadVibrator.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSlot.h"

namespace {
// The browser's share sheet: the system's (the Web Share API) where the browser has one, else the
// clipboard and its notice.
class WebShareSheet : public ClipboardShareSheet {
  public:
    void Share(const std::string& subject, const std::string& body,
               const std::string& copiedNotice) override {
        if (!Host::Share(subject, body)) ClipboardShareSheet::Share(subject, body, copiedNotice);
    }
};
} // namespace

// The browser's services: the local stand-ins of the push and games services and the event file,
// the system's share sheet, and vibration (the controllers' rumble and navigator.vibrate, through
// the window).
void RegisterBuildServices() {
    ServiceSlot<PushService>::RegisterBuild(LocalPushService::Current());
    ServiceSlot<GamesPlatformService>::RegisterBuild(LocalGamesService::Current());
    ServiceSlot<EventSink>::RegisterBuild(std::make_unique<EventFileSink>());
    ServiceSlot<ShareSheet>::RegisterBuild(std::make_unique<WebShareSheet>());
    ServiceSlot<Vibrator>::RegisterBuild(std::make_unique<GamepadVibrator>());
}
