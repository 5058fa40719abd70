#include "platform/services/DesktopNotifier.h"

#include "platform/engine/MainThreadQueue.h"
#include "platform/log/Log.h"

// A page in the browser has no session bus: notifications show in the game only.
namespace DesktopNotifier {
namespace {
bool& On() {
    static bool on = false;
    return on;
}
} // namespace

void SetEnabled(bool enabled) {
    On() = enabled;
}

bool Enabled() {
    return On();
}

std::string SessionBusAddress() {
    return {};
}

void Show(const std::string&, const std::string&, const std::string&, std::function<void(bool)> onDone) {
    static bool logged = false;
    if (On() && !logged) {
        logged = true;
        Log::Info("No desktop notification service: notifications show in the game only");
    }
    if (onDone) MainThreadQueue::Post([onDone] { onDone(false); });
}

void Shutdown() {}
} // namespace DesktopNotifier
