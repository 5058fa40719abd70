#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The process's wall clock: the date and time that records outliving a run are stamped with and
// compared against (a daily claim, a reminder). It is the system clock, unless the process started
// it at a chosen moment (--now, a headless run, tests); from that moment on it runs with
// Time::realtimeSinceStartup, which is real time in a window and frame x step when headless.
namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
// From now on the clock reads `at` plus the real time since start-up gone by after this call.
void StartAt(TimePoint at);
// Back to the system clock (also on every process reset).
void Reset();
// StartAt is in force.
bool Started();

// The years a time read from text may have (--now, a stored time): any other is refused before any
// arithmetic, as the text of no real date.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 2200;

// "YYYY-MM-DDTHH:MM:SS" read as a local time of this machine; empty when the text is not exactly
// that form or names no real date and time (2025-02-30, 24:00:00, a year outside the range above).
std::optional<TimePoint> ParseLocal(std::string_view text);
// ISO 8601 to the second with the UTC offset local time had at that moment:
// "2025-03-01T09:30:00+01:00". The same text in every locale.
std::string FormatIso(TimePoint t);
// Reads what FormatIso writes, and "Z" for UTC; empty for anything else.
std::optional<TimePoint> ParseIso(std::string_view text);
} // namespace WallClock
