#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// The automation trace: JSON Lines, each stamped with "frame" and "time" (real time since start).
// Writes nothing unless a file was opened.
namespace Trace {
bool Open(const std::filesystem::path& file, std::string* error);
void Close();
bool IsOpen();
// Writes {"event": name, ...fields, "frame": N, "time": T} as one line.
void Event(const std::string& name, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
} // namespace Trace
