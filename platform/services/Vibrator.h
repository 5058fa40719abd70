#pragma once
#include <cstdint>
#include <span>

// The device's vibration. Patterns alternate off and on durations in milliseconds, starting with
// an off one; a repeat index of 0 or more plays the pattern again from that index until Cancel.
// Main thread only.
class Vibrator {
  public:
    // The implementation in force (PlatformServices.h).
    static Vibrator& Current();

    virtual ~Vibrator() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(std::span<const int64_t> pattern, int repeat) = 0;
    virtual bool HasVibrator() const = 0;
    virtual void Cancel() = 0;
    // The vibration in force now, 0..1, as far as this implementation can tell.
    virtual float Strength() const = 0;
};
