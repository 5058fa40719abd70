#pragma once
#include <cstdint>
#include <span>

// Vibration on the desktop: a rumble of the open game controllers, nothing without one.
// Patterns alternate off and on durations in milliseconds, starting with an off one; a repeat
// index of 0 or more plays the pattern again from that index until Cancel. Main thread.
namespace Rumble {
// No duration is given: a short buzz.
inline constexpr int64_t kDefaultMilliseconds = 300;

void Vibrate();
void Vibrate(int64_t milliseconds);
void Vibrate(std::span<const int64_t> pattern, int repeat);
// Whether an open controller can rumble.
bool HasVibrator();
void Cancel();
bool IsAndroid();

// The rumble in force now, 0..1 (tests, the automation).
float Strength();
} // namespace Rumble
