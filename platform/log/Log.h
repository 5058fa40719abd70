#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

// Process-wide log. Lines go to stderr (unless silenced), to a file once Init names one, and to
// every listener. Texts are passed through verbatim: no formatting is applied to them.
// Safe to call from any thread and before Init (stderr and listeners only).
namespace Log {

// Appends to logFile (created if missing) with a time stamp and level on each line; an empty path
// keeps stderr only. A final symbolic link is not followed, and only a regular file is written. A
// file that cannot be opened is reported on stderr and logging carries on.
void Init(const std::filesystem::path& logFile = {});
// Flushes and closes the file; stderr and listeners stay.
void Shutdown();

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// level is "info", "warning" or "error"; text is exactly what the caller logged. A line logged from
// inside a listener is not sent to listeners again.
using Listener = std::function<void(std::string_view level, std::string_view text)>;
int AddListener(Listener fn);
void RemoveListener(int id);

void SetStderrEnabled(bool enabled);

} // namespace Log
