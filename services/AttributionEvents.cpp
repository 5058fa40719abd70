#include "services/AttributionEvents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "services/EventLog.h"

namespace {
int& Sent() {
    static int sent = 0;
    return sent;
}
} // namespace

std::string_view AttributionTypeName(AttributionType type) {
    switch (type) {
    case AttributionType::LevelComplete:
        return "LevelComplete";
    case AttributionType::ClickMenuAd:
        return "Click_MenuAd";
    case AttributionType::ClickMiniMoreGames:
        return "Click_MiniMoreGames";
    case AttributionType::ClickMoreGames:
        return "Click_MoreGames";
    case AttributionType::ClickShare:
        return "Click_Share";
    case AttributionType::ClickRate:
        return "Click_Rate";
    case AttributionType::RewardVideoDouble:
        return "RewardVideo_Double";
    case AttributionType::RewardVideoUpgrade:
        return "RewardVideo_Upgrade";
    case AttributionType::RewardVideoRevive:
        return "RewardVideo_Revive";
    case AttributionType::RewardVideoCoins:
        return "RewardVideo_Coins";
    case AttributionType::PromoCodeUsed:
        return "PromoCodeUsed";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, since the switch
    // covers every named type.
    return "";
}

AttributionEvents* AttributionEvents::Current() {
    if (!instance_) instance_ = FindObjectOfType<AttributionEvents>(true);
    return instance_;
}

void AttributionEvents::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
}

void AttributionEvents::OnDestroy() {
    // A duplicate being destroyed must leave the first handler registered.
    if (instance_ == this) instance_ = nullptr;
}

std::optional<AttributionType> AttributionEvents::TypeFor(TrackingEvent action) {
    switch (action) {
    case TrackingEvent::ReachedLevel:
        return AttributionType::LevelComplete;
    case TrackingEvent::ClickMenuAd:
        return AttributionType::ClickMenuAd;
    case TrackingEvent::ClickMiniMoreGames:
        return AttributionType::ClickMiniMoreGames;
    case TrackingEvent::ClickMoreGames:
        return AttributionType::ClickMoreGames;
    case TrackingEvent::ClickShare:
        return AttributionType::ClickShare;
    case TrackingEvent::ClickRate:
        return AttributionType::ClickRate;
    case TrackingEvent::RewardVideoDouble:
        return AttributionType::RewardVideoDouble;
    case TrackingEvent::RewardVideoUpgrade:
        return AttributionType::RewardVideoUpgrade;
    case TrackingEvent::RewardVideoRevive:
        return AttributionType::RewardVideoRevive;
    case TrackingEvent::RewardVideoCoins:
        return AttributionType::RewardVideoCoins;
    case TrackingEvent::PromoCodeUsed:
        break;
    }
    return std::nullopt;
}

void AttributionEvents::Send(TrackingEvent action, int level) {
    const std::optional<AttributionType> type = TypeFor(action);
    if (!type) return;
    if (AttributionEvents* handler = Current())
        handler->SendEvent(*type, level);
    else
        Log::Warning("Attribution: no handler for the event " + std::string(AttributionTypeName(*type)));
}

void AttributionEvents::SendEvent(AttributionType type, int level) {
    Event e;
    e.type = type;
    // The level is ignored for the other types: Click_Rate sent with level 7 is written with a
    // null level, while LevelComplete with level 7 is written with type 4 and level 7.
    if (type == AttributionType::LevelComplete) e.level = level;
    lastEvent_ = e;
    ++Sent();
    // Inner pairs that start with a string make this an object rather than an array, and the
    // ordered type keeps the keys in this order.
    nlohmann::ordered_json line{{"service", "attribution"},
                                {"name", std::string(AttributionTypeName(type))},
                                {"type", static_cast<int>(type)}};
    line["level"] = e.level ? nlohmann::ordered_json(*e.level) : nlohmann::ordered_json(nullptr);
    EventLog::Append(std::move(line));
}

void AttributionEvents::ResetStatics() {
    Sent() = 0;
}

int AttributionEvents::SentCount() {
    return Sent();
}
