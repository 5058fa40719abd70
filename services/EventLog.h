#pragma once
#include <nlohmann/json.hpp>

// The attribution and analytics events on their way out: each is stamped with the wall clock,
// written to the automation trace as an "event" and handed to the event sink in force
// (platform/services/EventSink.h). Main thread only.
namespace EventLog {
// Adds "time" (ISO 8601 with its offset) and sends the line.
void Append(nlohmann::ordered_json line);
} // namespace EventLog
