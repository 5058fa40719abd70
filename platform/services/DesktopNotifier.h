#pragma once
#include <functional>
#include <string>

// Desktop notifications through the freedesktop notification service on the session bus, where
// the desktop has one. Its absence is not an error: Show then answers false and logs one line per
// run. The bus is only ever reached at an address the session names (never started on demand),
// and each call runs on a worker with a bounded wait; the answer reaches the main thread through
// the hand-off queue.
namespace DesktopNotifier {
// Off until the program turns it on (windowed runs); a headless run shows nothing on the desktop.
void SetEnabled(bool enabled);
bool Enabled();
// The session bus address: DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that socket
// exists; "" when the session has none.
std::string SessionBusAddress();
// onDone(true) once the desktop took it; may be empty.
void Show(const std::string& appName, const std::string& summary, const std::string& body,
          std::function<void(bool shown)> onDone = {});
// Waits for the workers (each within its bounded wait).
void Shutdown();
} // namespace DesktopNotifier
