#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/DesktopNotifier.h"
#include "tests/platform/log/LogCapture.h"

extern char** environ;

namespace {
// A private session bus (dbus-daemon started by the test on a socket of its own) with a stand-in
// notification service on it that records what it is asked to show.
class PrivateBus {
  public:
    // Any failure here leaves address_ empty, which is how the test learns that it has to skip.
    PrivateBus() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // The child inherits the pipe's write end under the same number, so descriptor 5 gives
        // "--print-address=5".
        const std::string printAddress = "--print-address=" + fd;
        // With --nofork the daemon stays our direct child, so pid_ is the process to signal and
        // reap. The list must end in a null pointer.
        const char* argv[] = {"dbus-daemon",        "--session", "--nofork", "--address=unix:tmpdir=/tmp",
                              printAddress.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        // The parent's copy of the write end is closed before the read: while it stayed open, a
        // daemon that died without printing would leave the read waiting forever instead of at end
        // of file.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char buffer[512] = {};
        // The daemon writes its address as soon as it listens; the read ends with its line.
        const ssize_t n = pid_ > 0 ? ::read(fds[0], buffer, sizeof buffer - 1) : -1;
        ::close(fds[0]);
        if (n > 0) address_.assign(buffer, static_cast<size_t>(n));
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r'))
            address_.pop_back();
    }
    // The service thread uses this object's members and the bus, so it is joined before the daemon
    // is stopped. It sees stop_ after at most one idle 50 ms poll. waitpid then reaps the daemon
    // so that no zombie is left.
    ~PrivateBus() {
        stop_ = true;
        if (service_.joinable()) service_.join();
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

    // Owns org.freedesktop.Notifications and answers Notify until the bus goes.
    bool StartService() {
        // A private connection is not shared with other libdbus users in this process, and libdbus
        // lets its owner close it.
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* c = dbus_connection_open_private(address_.c_str(), &error);
        // A connection opened by address has not said hello to the bus yet; without registering it
        // could not ask for a name.
        if (!c || !dbus_bus_register(c, &error)) return false;
        // Without queueing, a name that is already taken gives an immediate refusal rather than a
        // place in line.
        if (dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            return false;
        // From here the thread is the sole user of the connection, and it closes and releases it
        // at the end.
        service_ = std::thread([this, c] {
            // Three things end the loop: the stop flag, a lost connection, or 600 rounds, which at
            // 50 ms each is about 30 seconds on an idle bus.
            for (int rounds = 0; !stop_ && rounds < 600 && dbus_connection_read_write(c, 50); ++rounds) {
                while (DBusMessage* m = dbus_connection_pop_message(c)) {
                    if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
                        dbus_uint32_t replaces = 0;
                        // Reading stops after the first five arguments; the rest of the call is
                        // ignored. The strings belong to the message, so they are copied before it
                        // is released, and one that could not be read counts as empty.
                        dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                              DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary,
                                              DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID);
                        {
                            std::lock_guard lock(mutex_);
                            shown_.push_back(std::string(summary ? summary : "") + "|" + (body ? body : ""));
                        }
                        // The text is recorded before the reply goes out, so a caller that has its
                        // answer will also find the text in shown().
                        DBusMessage* reply = dbus_message_new_method_return(m);
                        const dbus_uint32_t id = 1;
                        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                        dbus_connection_send(c, reply, nullptr);
                        dbus_message_unref(reply);
                    }
                    dbus_message_unref(m);
                }
            }
            dbus_connection_close(c);
            dbus_connection_unref(c);
        });
        return true;
    }
    std::vector<std::string> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }

  private:
    pid_t pid_ = -1;
    std::string address_;
    std::thread service_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> shown_;
};

// The environment's bus settings for the test's length.
class BusEnvironment {
  public:
    // XDG_RUNTIME_DIR is cleared as well, because D-Bus clients may look for a bus socket there
    // when no address is set, and would then find the real desktop.
    explicit BusEnvironment(const char* address) {
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        ::unsetenv("XDG_RUNTIME_DIR");
        if (address)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ~BusEnvironment() {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Variables that were not set before are not in the list, so they end up unset again.
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Shutdown precedes Drain so that an answer queued by then runs while the local it writes to still
// exists. An empty result means that no answer came, and it equals neither true nor false.
std::optional<bool> ShowAndWait(const std::string& summary, const std::string& body) {
    std::optional<bool> shown;
    DesktopNotifier::Show("VELDRANO", summary, body, [&](bool ok) { shown = ok; });
    DesktopNotifier::Shutdown();
    MainThreadQueue::Drain();
    return shown;
}

TEST(DesktopNotifierTest, ADesktopWithANotificationServiceShowsTheNotification) {
    PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    ASSERT_TRUE(bus.StartService());
    BusEnvironment env(bus.address().c_str());
    DesktopNotifier::SetEnabled(true);
    EXPECT_EQ(ShowAndWait("VELDRANO", "Your road is waiting"), true);
    EXPECT_EQ(bus.shown(), std::vector<std::string>{"VELDRANO|Your road is waiting"});
    DesktopNotifier::SetEnabled(false);
}

TEST(DesktopNotifierTest, WithoutOneTheNotificationStaysInTheGameAndOneLineSaysSo) {
    LogCapture log;
    {
        BusEnvironment env(nullptr);
        DesktopNotifier::SetEnabled(true);
        EXPECT_EQ(ShowAndWait("a", "b"), false);
        EXPECT_EQ(ShowAndWait("c", "d"), false);
    }
    {
        // A bus whose service is gone answers false too, within its bounded wait.
        BusEnvironment env("unix:path=/nonexistent/veldrano-bus");
        EXPECT_EQ(ShowAndWait("e", "f"), false);
    }
    DesktopNotifier::SetEnabled(false);
    EXPECT_EQ(ShowAndWait("g", "h"), false); // switched off: nothing is asked
    // Three requests failed above, yet at most one line may tell of it, and none as an error.
    EXPECT_LE(log.Count("info"), 1);
    EXPECT_EQ(log.Count("error"), 0);
}
} // namespace
