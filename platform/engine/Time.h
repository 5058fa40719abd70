#pragma once
#include <cstdint>

// The clocks of the frame loop. Advance() is called once at the start of every frame.
class Time {
  public:
    static float deltaTime() { return deltaTime_; }                 // scaled frame time
    static float unscaledDeltaTime() { return unscaledDeltaTime_; } // real frame time, clamped
    static double time() { return time_; }                          // scaled time since start
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }

    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // A long stall is not one giant step: frame time never exceeds this.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Starts a new frame: rawDelta is the real time since the last frame and realNow the real
    // time since start-up (headless runs pass the fixed step and frame x step).
    static void Advance(double rawDelta, double realNow);
    static void Reset();

  private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline int targetFrameRate_ = 60;
};
