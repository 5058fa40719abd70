#pragma once
#include "platform/engine/WeakRef.h"
#include "platform/services/Vibrator.h"

class RumblePlayer;

// Vibration on the desktop: a rumble of the open game controllers, nothing without one. A pattern
// plays on real time on a surviving object of its own.
class GamepadVibrator : public Vibrator {
  public:
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    bool HasVibrator() const override;
    void Cancel() override;
    float Strength() const override;

  private:
    RumblePlayer& Player();

    WeakRef<RumblePlayer> player_;
    float single_ = 0.0f;
    double singleEnds_ = 0.0;
};
