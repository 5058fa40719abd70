#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/WallClock.h"

class SqliteFile;

// One notification the push service holds for this install.
struct PushNotification {
    enum class State : int { Scheduled = 0, Delivered = 1, Opened = 2, Cleared = 3 };
    int64_t id = 0;
    std::string text;           // contents "en"
    nlohmann::json data;        // the payload's "data" object, or null
    WallClock::TimePoint due{}; // when it is delivered
    State state = State::Scheduled;
};

// This install's identities with the push service.
struct PushIds {
    std::string playerId;  // stable for the install
    std::string pushToken; // empty while the install is not registered
};

// The local stand-in of the push service. It keeps this install's notifications in SQLite in the
// data folder (push.db), accepts the service's post payload ("contents", "include_player_ids",
// "data", "send_after"), and delivers each notification once it is due: the caller asks for due
// ones at start-up and while the game runs. Every answer (ids, post results, deliveries, opens)
// reaches the caller on the main thread, through the hand-off queue or at once from Deliver.
// Main thread only.
class LocalPushService {
  public:
    // Posts beyond this many scheduled notifications are refused (a runaway caller).
    static constexpr int kMaxScheduled = 64;
    static constexpr size_t kMaxTextBytes = 2000;
    static constexpr size_t kMaxDataBytes = 2000;

    using Received = std::function<void(const PushNotification&)>;
    using Opened = std::function<void(const PushNotification&)>;
    using Response = std::function<void(const nlohmann::json&)>;

    static LocalPushService& Get();

    // Opens (creating) push.db in the folder; an empty folder keeps the store in memory. Without
    // a store the install is not registered: ids come without a push token and posts fail.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Starts the service for an app id and registers the handlers of received and opened
    // notifications (each may be empty).
    void Initialise(const std::string& appId, Received onReceived, Opened onOpened);
    bool initialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }

    // The ids, on the next drain of the hand-off queue.
    void RequestIds(std::function<void(const PushIds&)> onIds);
    PushIds Ids() const;

    // Schedules a notification for this install. The answer comes on the next drain: onSuccess
    // with {"id", "recipients"}, or onFailure with {"errors": [...]} naming what was wrong.
    void PostNotification(const nlohmann::json& payload, Response onSuccess, Response onFailure);

    // Marks every scheduled notification due at `now` delivered and hands each to the received
    // handler, oldest first; returns them.
    std::vector<PushNotification> DeliverDue(WallClock::TimePoint now);
    // The player opened a delivered notification: the opened handler is told, then it is marked
    // opened. False for an id that is not delivered.
    bool ReportOpened(int64_t id);
    // Clears the game's notifications from the tray: every delivered one is cleared.
    void ClearAll();
    // Told whenever the tray changes (a delivery, an open, a clear): the tray view redraws.
    std::function<void()> onTrayChanged;

    // Every notification held, by id (scheduled, delivered and those opened or cleared lately).
    std::vector<PushNotification> Notifications() const;
    std::vector<PushNotification> InTray() const; // delivered, not yet opened or cleared

    // The reason a payload is refused for this player, or nullopt with *out filled.
    static std::optional<std::string> ReadPayload(const nlohmann::json& payload, const std::string& playerId,
                                                  WallClock::TimePoint now, PushNotification* out);

  private:
    std::vector<PushNotification> Query(const char* sql) const;
    void SetState(int64_t id, PushNotification::State state);
    int ScheduledCount() const;
    std::string LoadOrMakePlayerId();

    std::unique_ptr<SqliteFile> db_;
    std::string playerId_;
    std::string appId_;
    bool initialised_ = false;
    Received onReceived_;
    Opened onOpened_;
};
