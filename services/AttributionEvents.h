#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "services/Tracking.h"

// The attribution service's event types: one standard type and the game's own, numbered after
// the service's standard ones.
enum class AttributionType : int {
    LevelComplete = 4,
    ClickMenuAd = 15,
    ClickMiniMoreGames = 16,
    ClickMoreGames = 17,
    ClickShare = 18,
    ClickRate = 19,
    RewardVideoDouble = 20,
    RewardVideoUpgrade = 21,
    RewardVideoRevive = 22,
    RewardVideoCoins = 23,
    PromoCodeUsed = 24, // defined, never sent
};
// The name an event of that type carries ("Click_Rate", "LevelComplete").
std::string_view AttributionTypeName(AttributionType type);

// The attribution events: the ads layer names an action and this sends the matching event to the
// attribution service's local stand-in, which appends it to the event file with its type number.
// Lives with the services under the ads hub; keeps the last event it built.
class AttributionEvents : public Behaviour {
  public:
    struct Event {
        AttributionType type = AttributionType::LevelComplete;
        std::optional<int> level; // the level-complete type only
    };

    static AttributionEvents* Current();
    // The action's event: ReachedLevel as level complete with the level, the clicks and videos as
    // their own types, and nothing for a promo code or any other value.
    static std::optional<AttributionType> TypeFor(TrackingEvent action);
    static void Send(TrackingEvent action, int level);

    void Awake() override;
    void OnDestroy() override;
    void SendEvent(AttributionType type, int level);
    const std::optional<Event>& lastEvent() const { return lastEvent_; }
    // Events sent in this process (the dump).
    static int SentCount();
    static void ResetStatics();

  private:
    std::optional<Event> lastEvent_;
    static inline AttributionEvents* instance_ = nullptr;
};
