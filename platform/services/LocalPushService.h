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
#include "platform/services/PushService.h"
#include "platform/store/SqliteFile.h"

// The local stand-in of the push service. It keeps this install's notifications in SQLite in the
// data folder (push.db), accepts the service's post payload ("contents", "include_player_ids",
// "data", "send_after"), and delivers each notification once it is due: the caller asks for due
// ones at start-up and while the game runs. Every answer (ids, post results, deliveries, opens)
// reaches the caller on the main thread, through the hand-off queue or at once from Deliver.
// Main thread only.
class LocalPushService : public PushService {
  public:
    // Posts beyond this many scheduled notifications are refused (a runaway caller).
    static constexpr int kMaxScheduled = 64;
    static constexpr size_t kMaxTextBytes = 2000;
    static constexpr size_t kMaxDataBytes = 2000;

    // The one stand-in of the process (registered as the push service by the builds that use it).
    static LocalPushService& Current();

    // Opens (creating) push.db in the folder; an empty folder keeps the store in memory. Without
    // a store the install is not registered: ids come without a push token and posts fail.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Starts the service for an app id and registers the handlers of received and opened
    // notifications (each may be empty).
    void Initialise(const std::string& appId, Received onReceived, Opened onOpened) override;
    bool initialised() const override { return initialised_; }
    const std::string& appId() const { return appId_; }

    // The ids, on the next drain of the hand-off queue.
    void RequestIds(std::function<void(const PushIds&)> onIds) override;
    PushIds Ids() const;

    // Schedules a notification for this install. The answer comes on the next drain: onSuccess
    // with {"id", "recipients"}, or onFailure with {"errors": [...]} naming what was wrong.
    void PostNotification(const nlohmann::json& payload, Response onSuccess, Response onFailure) override;

    // Marks every scheduled notification due at `now` delivered and hands each to the received
    // handler, oldest first; returns them.
    std::vector<PushNotification> DeliverDue(WallClock::TimePoint now);
    // The player opened a delivered notification: the opened handler is told, then it is marked
    // opened. False for an id that is not delivered.
    bool ReportOpened(int64_t id);
    // Clears the game's notifications from the tray: every delivered one is cleared.
    void ClearAll() override;
    // The in-game tray (PushTray) shows them.
    void SetInGameTexts(PushServiceTexts texts) override;
    void ShowDueInGame() override;
    const PushServiceTexts& inGameTexts() const { return inGameTexts_; }
    // Told whenever the tray changes (a delivery, an open, a clear): the tray view redraws.
    std::function<void()> onTrayChanged;

    // Every notification held, by id (scheduled, delivered and those opened or cleared lately).
    std::vector<PushNotification> Notifications() const override;
    std::vector<PushNotification> InTray() const; // delivered, not yet opened or cleared

    // The reason a payload is refused for this player, or nullopt with *out filled.
    static std::optional<std::string> ReadPayload(const nlohmann::json& payload, const std::string& playerId,
                                                  WallClock::TimePoint now, PushNotification* out);

  private:
    std::vector<PushNotification> Query(const char* sql) const;
    // The earliest due time of the scheduled ones, read again after a change.
    void ReadNextDue();
    void SetState(int64_t id, PushNotification::State state);
    int ScheduledCount() const;
    std::string LoadOrMakePlayerId();

    std::unique_ptr<SqliteFile> db_;
    // Kept for the tray's check once a second; it goes before db_.
    SqliteFile::Statement dueQuery_;
    // Seconds since the epoch when the first scheduled notification falls due (INT64_MAX: none).
    // Only this service writes the store, so it is read from the store only after a change.
    int64_t nextDue_ = INT64_MAX;
    std::string playerId_;
    std::string appId_;
    bool initialised_ = false;
    PushServiceTexts inGameTexts_;
    Received onReceived_;
    Opened onOpened_;
};
