#pragma once
#include <string>

#include <nlohmann/json.hpp>

// The file the attribution and analytics events are appended to: events.jsonl in the data
// folder, JSON Lines kept to a bounded size, each line also written to the automation trace as an
// "event". Main thread only.
namespace EventLog {
inline constexpr const char* kFileName = "events.jsonl";
// Adds "time" (the wall clock, ISO 8601 with its offset) and appends the line.
void Append(nlohmann::ordered_json line);
} // namespace EventLog
