#include "services/AnalyticsEvents.h"

#include "platform/log/Log.h"
#include "services/EventLog.h"

namespace {
bool& StartedFlag() {
    static bool started = false;
    return started;
}
} // namespace

std::string AnalyticsEvents::ActionName(TrackingEvent action) {
    switch (action) {
    case TrackingEvent::ReachedLevel:
        return "ReachedLevel";
    case TrackingEvent::ClickMenuAd:
        return "Click_MenuAd";
    case TrackingEvent::ClickMiniMoreGames:
        return "Click_MiniMoreGames";
    case TrackingEvent::ClickMoreGames:
        return "Click_MoreGames";
    case TrackingEvent::ClickShare:
        return "Click_Share";
    case TrackingEvent::ClickRate:
        return "Click_Rate";
    case TrackingEvent::RewardVideoDouble:
        return "RewardVideo_Double";
    case TrackingEvent::RewardVideoUpgrade:
        return "RewardVideo_Upgrade";
    case TrackingEvent::RewardVideoRevive:
        return "RewardVideo_Revive";
    case TrackingEvent::RewardVideoCoins:
        return "RewardVideo_Coins";
    case TrackingEvent::PromoCodeUsed:
        return "PromoCodeUsed";
    }
    // Reached for a value outside the listed events.
    return "";
}

nlohmann::ordered_json AnalyticsEvents::Attributes(TrackingEvent action, int level) {
    switch (action) {
    case TrackingEvent::ReachedLevel:
        // A pair that begins with a string becomes an object member: level 7 gives an object whose
        // "LevleNo:" is 7.
        return {{"LevleNo:", level}};
    case TrackingEvent::ClickMenuAd:
        return {{"MenuAdClicks:", "MenuAdClick"}};
    case TrackingEvent::ClickMiniMoreGames:
        return {{"MiniMoreGamesClicks:", "MiniMoreGamesClick"}};
    default:
        // Null marks an event that Log drops, such as ClickShare or the reward videos, although
        // ActionName has names for them.
        return nullptr;
    }
}

void AnalyticsEvents::Log(TrackingEvent action, int level) {
    nlohmann::ordered_json attributes = Attributes(action, level);
    // Tested before the started check, so dropped events cause no warning either.
    if (attributes.is_null()) return;
    // Inside this class Log means the method, which is why the warning names the global one with a
    // leading ::.
    if (!StartedFlag()) {
        ::Log::Warning("Analytics: the service has not started; " + ActionName(action) + " is not logged");
        return;
    }
    // ordered_json keeps the members in the order written here. The attributes are moved in and
    // must not be read afterwards.
    nlohmann::ordered_json line{{"service", "analytics"},
                                {"name", ActionName(action)},
                                {"type", static_cast<int>(action)},
                                {"level", level},
                                {"attributes", std::move(attributes)}};
    EventLog::Append(std::move(line));
}

void AnalyticsEvents::ResetStatics() {
    StartedFlag() = false;
}

bool AnalyticsEvents::Started() {
    return StartedFlag();
}

void AnalyticsEvents::Awake() {
    StartedFlag() = true;
}
