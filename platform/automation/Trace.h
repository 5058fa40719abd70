#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// The automation trace: JSON Lines, each stamped with "frame" and "time" (real time since start).
// Writes nothing unless a file was opened. A write that fails stops the trace; Close reports it.
namespace Trace {
// False with *error naming the file and the system's reason.
bool Open(const std::filesystem::path& file, std::string* error);
// Closes the file; false with *error when a line or the close failed since Open.
bool Close(std::string* error = nullptr);
bool IsOpen();
// Writes {"event": name, ...fields, "frame": N, "time": T} as one line.
void Event(const std::string& name, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
} // namespace Trace
