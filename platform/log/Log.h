#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Process-wide log. Lines go to stderr (unless silenced), to a file once Init names one, and to
// every listener. Texts are passed through verbatim: no formatting is applied to them.
// Safe to call from any thread and before Init (stderr and listeners only).
// Info and above is what a maintainer reads (start, configuration, failures, exit); debug lines
// tell a session step by step: on stderr and in the file only when verbose, and always to the
// listeners that want them (the trace).
namespace Log {

// The levels from lowest up.
enum class Level : uint8_t { Debug, Info, Warning, Error };

// One part of a debug line: a text, a character or an integer, kept without the heap. It lives
// only as long as the call it is passed to.
class Piece {
  public:
    Piece(std::string_view text) : text_(text) {}
    Piece(const char* text) : text_(text) {}
    Piece(const std::string& text) : text_(text) {}
    Piece(char c) : digits_{c}, text_(digits_, 1) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) Piece(Number n) {
        const auto end = std::to_chars(digits_, digits_ + sizeof digits_, n).ptr;
        text_ = std::string_view(digits_, static_cast<size_t>(end - digits_));
    }
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    std::string_view text() const { return text_; }

  private:
    char digits_[24] = {};
    std::string_view text_;
};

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

// True when a debug line logged now is recorded somewhere: verbose, or a listener wants debug.
// A caller that builds a line's text itself asks first.
bool DebugRecorded();
// Writes the pieces joined as one debug line (Debug's second half).
void DebugJoined(std::initializer_list<Piece> pieces);
// A debug line of texts, characters and integers, joined as they come ("Theme::", n). When no
// one records it nothing is joined, and nothing is taken from the heap.
template <class... Parts> void Debug(const Parts&... parts) {
    if (DebugRecorded()) DebugJoined({Piece(parts)...});
}
// Debug lines on stderr and in the file too (--verbose).
void SetVerbose(bool on);
bool verbose();

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// level is "debug", "info", "warning" or "error"; text is exactly what the caller logged. A line
// logged from inside a listener is not sent to listeners again. A listener hears the lines from
// lowest up.
using Listener = std::function<void(std::string_view level, std::string_view text)>;
int AddListener(Listener fn, Level lowest = Level::Debug);
void RemoveListener(int id);

void SetStderrEnabled(bool enabled);
bool stderrEnabled();

} // namespace Log
