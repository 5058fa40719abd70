#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/WallClock.h"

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

// How the service's notifications read in the game: the game's name and the open control's text,
// in the player's language.
struct PushServiceTexts {
    std::string appName;
    std::string openLabel = "OPEN";
};

// The push service as the game uses it: started with an app id, asked for this install's ids, sent
// the service's post payload ("contents", "include_player_ids", "data", "send_after"), told to clear
// the tray. Every answer reaches the caller on the main thread. Main thread only.
class PushService {
  public:
    using Received = std::function<void(const PushNotification&)>;
    using Opened = std::function<void(const PushNotification&)>;
    using Response = std::function<void(const nlohmann::json&)>;

    // The implementation in force (PlatformServices.h).
    static PushService& Current();

    virtual ~PushService() = default;
    // Starts the service for an app id with the handlers of received and opened notifications
    // (each may be empty).
    virtual void Initialise(const std::string& appId, Received onReceived, Opened onOpened) = 0;
    virtual bool initialised() const = 0;
    // The ids, in a later frame.
    virtual void RequestIds(std::function<void(const PushIds&)> onIds) = 0;
    // Schedules a notification: onSuccess with {"id", "recipients"}, or onFailure with
    // {"errors": [...]}, in a later frame.
    virtual void PostNotification(const nlohmann::json& payload, Response onSuccess, Response onFailure) = 0;
    // Clears the game's notifications from the tray.
    virtual void ClearAll() = 0;
    // The texts of the notifications the game shows from now on.
    virtual void SetInGameTexts(PushServiceTexts texts) = 0;
    // From now on the notifications that fall due while the game runs show in the game (those due
    // now at once), where the service does not show them itself.
    virtual void ShowDueInGame() = 0;
    // The notifications the service holds for this install, by id (what it can tell; the dump).
    virtual std::vector<PushNotification> Notifications() const = 0;
};
