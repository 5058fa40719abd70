/*
 * Sends notifications to the desktop's notification service over the D-Bus session bus. Show finds
 * the bus address on the main thread, then hands copies of the texts to a worker thread that makes
 * one blocking Notify call. The result returns through the main-thread queue, where the log flag
 * is touched and onDone runs. Shutdown joins the workers and has to run before the static state is
 * destroyed.
 */
#include "platform/services/DesktopNotifier.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/log/Log.h"

namespace {
// Limits the wait for the Notify reply only; connecting and registering come before it.
constexpr int kReplyTimeoutMs = 2000;

struct State {
    bool enabled = false;
    bool absenceLogged = false;
    // A finished worker stays here, still joinable, until Shutdown; destroying a joinable
    // std::thread would terminate the process.
    std::vector<std::thread> workers; // main thread only
};
State& S() {
    static State s;
    return s;
}

// One Notify call on a private connection; the reason in *why when it fails.
bool Notify(const std::string& address, const std::string& appName, const std::string& summary,
            const std::string& body, std::string* why) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
    if (!c) {
        *why = error.message ? error.message : "no connection";
        dbus_error_free(&error);
        return false;
    }
    // Losing the bus must not make libdbus end the whole game.
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    bool ok = false;
    // The bus accepts no method calls from a connection that has not registered.
    if (dbus_bus_register(c, &error)) {
        DBusMessage* m =
            dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                         "org.freedesktop.Notifications", "Notify");
        const char* app = appName.c_str();
        const char* icon = "";
        const char* sum = summary.c_str();
        const char* text = body.c_str();
        // Zero asks for a new notification rather than the replacement of an earlier one.
        const dbus_uint32_t replaces = 0;
        // Minus one leaves the display time to the notification service.
        const dbus_int32_t expire = -1;
        DBusMessageIter args, actions, hints;
        // Arguments must follow the method's signature, susssasa{sv}i, in order and type. Actions
        // and hints are empty here, yet their containers still have to be opened and closed.
        dbus_message_iter_init_append(m, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &sum);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
        dbus_message_iter_close_container(&args, &actions);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
        dbus_message_iter_close_container(&args, &hints);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
        // An error reply and a timeout both come back as null with error set, so any reply means
        // success.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, m, kReplyTimeoutMs, &error);
        dbus_message_unref(m);
        if (reply) {
            ok = true;
            dbus_message_unref(reply);
        }
    }
    // The message belongs to error, so it is copied before the error is freed.
    if (!ok) *why = error.message ? error.message : "no answer";
    dbus_error_free(&error);
    // A private connection is not shared, so its owner must close it before dropping the last
    // reference.
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return ok;
}

// Outside text on the desktop: bounded, valid for the bus (which refuses bad UTF-8 outright).
std::string Clean(const std::string& text) {
    std::string out = text.substr(0, 400);
    // If the text is not valid UTF-8, each byte outside ASCII becomes '?': "caf" followed by a
    // lone 0xE9 turns into "caf?".
    if (!dbus_validate_utf8(out.c_str(), nullptr)) {
        for (char& ch : out)
            if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
    }
    return out;
}
} // namespace

namespace DesktopNotifier {
void SetEnabled(bool enabled) {
    S().enabled = enabled;
}

bool Enabled() {
    return S().enabled;
}

// The environment's address wins; an empty variable counts as unset. Otherwise a socket named bus
// in the runtime folder is used: /run/user/1000 gives unix:path=/run/user/1000/bus. An empty
// result means no bus.
std::string SessionBusAddress() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

void Show(const std::string& appName, const std::string& summary, const std::string& body,
          std::function<void(bool)> onDone) {
    State& s = S();
    // Switched off and no bus take the same path below, but only the missing bus is logged.
    const std::string address = s.enabled ? SessionBusAddress() : std::string();
    if (address.empty()) {
        if (s.enabled && !s.absenceLogged) {
            s.absenceLogged = true;
            Log::Info("No desktop notification service: notifications show in the game only");
        }
        if (onDone) MainThreadQueue::Post([onDone] { onDone(false); });
        return;
    }
    // The worker works on its own copies and leaves S() alone; the state is touched only in the
    // function it posts back.
    s.workers.emplace_back([address, app = Clean(appName), sum = Clean(summary), text = Clean(body),
                            onDone = std::move(onDone)] {
        std::string why;
        const bool shown = Notify(address, app, sum, text, &why);
        MainThreadQueue::Post([shown, why, onDone] {
            if (!shown) {
                State& st = S();
                if (!st.absenceLogged) {
                    st.absenceLogged = true;
                    Log::Info("No desktop notification service (" + why +
                              "): notifications show in the game only");
                }
            }
            if (onDone) onDone(shown);
        });
    });
}

// Blocks until each worker's call has ended. The results they posted still wait in the main-thread
// queue.
void Shutdown() {
    for (std::thread& t : S().workers)
        if (t.joinable()) t.join();
    S().workers.clear();
}
} // namespace DesktopNotifier
