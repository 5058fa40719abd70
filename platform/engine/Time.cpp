/*
 * Moves the frame clocks on by one clamped step: a 2 s stall adds a third of a second, while
 * realtime_ takes realNow unclamped.
 */
#include "platform/engine/Time.h"

#include <algorithm>

void Time::Advance(double rawDelta, double realNow) {
    const float dt = static_cast<float>(std::clamp(rawDelta, 0.0, static_cast<double>(maximumDeltaTime)));
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    realtime_ = realNow;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = realtime_ = 0.0;
    frameCount_ = 0;
    timeScale_ = 1.0f;
    targetFrameRate_ = 60;
}
