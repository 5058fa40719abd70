#pragma once
#include <nlohmann/json.hpp>

// Where the attribution and analytics events go: each event one JSON object naming its "service"
// ("attribution" or "analytics"), its "name" and "type", stamped with its "time". Main thread only.
class EventSink {
  public:
    // The implementation in force (PlatformServices.h).
    static EventSink& Current();

    virtual ~EventSink() = default;
    virtual void Record(const nlohmann::ordered_json& event) = 0;
};
