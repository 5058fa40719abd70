#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"

// An endless wobble of a UI element about z on the scaled clock: after preDelay, each cycle turns
// 0 -> fromAngle -> toAngle -> 0 over `duration` (a quarter, a half, a quarter), then waits `delay`.
// Starts from no rotation whenever the object is enabled.
class Wobble : public Behaviour {
  public:
    float preDelay = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float fromAngle = 0.0f; // degrees
    float toAngle = 0.0f;
    // Copies taken on the first frame (when duration != 0), for Reset.
    float preDelayOrigin = 0.0f;
    float durationOrigin = 0.0f;
    float delayOrigin = 0.0f;
    float fromAngleOrigin = 0.0f;
    float toAngleOrigin = 0.0f;
    bool running = true; // false: cycles are skipped, waiting `delay` each time

    void Start() override;
    void OnEnable() override;
    // Restores the first-frame settings (only when delayOrigin != 0) and resumes.
    void Reset();
    void Pause() { running = false; }
    void Resume() { running = true; }
    // A short vibration: the next cycles use these and no delay (`running` is left as it is).
    void ShakeVibrate(float duration = 0.02f, float fromAngle = 5.0f, float toAngle = -5.0f);

  private:
    Sequence StartRotate();
    Sequence Leg(float from, float to, float length);
};
