#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "services/Tracking.h"

// The analytics events: custom events named after the action, with the attributes of the three
// actions that have any, appended by the analytics service's local stand-in to the event file.
// The service starts when the behaviour wakes (with the services under the ads hub). No action of
// the game logs one today; it is ready for those that will.
class AnalyticsEvents : public Behaviour {
  public:
    // The action's name as the events carry it ("ReachedLevel", "Click_MenuAd").
    static std::string ActionName(TrackingEvent action);
    // The attributes of the action's event; null when the action logs nothing.
    static nlohmann::ordered_json Attributes(TrackingEvent action, int level);
    static void Log(TrackingEvent action, int level);
    static bool Started();
    static void ResetStatics();

    void Awake() override;
};
