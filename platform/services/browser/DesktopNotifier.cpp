#include "platform/services/DesktopNotifier.h"

#include <emscripten.h>

#include "platform/engine/MainThreadQueue.h"
#include "platform/log/Log.h"

// In the browser a notification goes through the page's Notification API, when the player has
// allowed it (the page asks after a game over, never at load); otherwise it shows in the game only.
namespace DesktopNotifier {
namespace {
bool& On() {
    static bool on = false;
    return on;
}

// The JavaScript inside EM_ASM is kept as written: clang-format would break its operators.
// clang-format off
bool ShowInPage(const std::string& summary, const std::string& body) {
    return EM_ASM_INT({
        if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
        try {
            new Notification(UTF8ToString($0), { body: UTF8ToString($1), tag: 'veldrano-reminder' });
            return 1;
        } catch (e) {
            return 0; // some phones take notifications only from the offline worker
        }
    }, summary.c_str(), body.c_str()) != 0;
}
// clang-format on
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

void Show(const std::string&, const std::string& summary, const std::string& body,
          std::function<void(bool)> onDone) {
    const bool shown = On() && ShowInPage(summary, body);
    static bool logged = false;
    if (On() && !shown && !logged) {
        logged = true;
        Log::Info("Notifications are not allowed in this browser: they show in the game only");
    }
    if (onDone) MainThreadQueue::Post([onDone, shown] { onDone(shown); });
}

void Shutdown() {}
} // namespace DesktopNotifier
