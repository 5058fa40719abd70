#pragma once
#include "platform/services/EventSink.h"

// The local stand-in of the attribution and analytics services: each event appended as one line
// to events.jsonl in the data folder (kept to a bounded size; nothing without a data folder), the
// file opened for each line so that a crash loses none.
class EventFileSink : public EventSink {
  public:
    static constexpr const char* kFileName = "events.jsonl";

    void Record(const nlohmann::ordered_json& event) override;
};
