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
// The file is bounded (1 MiB: then it moves aside as "<name>.1.<ext>", older ones shifting up,
// four kept); with rotate, the last session's file moves aside at once, so each session starts
// a file of its own. Lines logged before BeginSession reach the file after its first line.
void Init(const std::filesystem::path& logFile = {}, bool rotate = false);
// Holds the lines logged from now on for the file that the next Init names (dropped by an Init
// with no file, or by Shutdown): a start-up can log before it knows it may write the file.
void Hold();
// The session's first line in the file (version, data folder, renderer), then the lines held
// since Init. Only the file gets it.
void BeginSession(std::string_view firstLine);
// A line for the file alone (the session's exit line), after BeginSession.
void FileOnly(std::string_view text);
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
bool stderrEnabled();

} // namespace Log
