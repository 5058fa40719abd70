#pragma once
// Frames of the world driven by hand: the clock, then the frame's input, then the world's frame.
#include <cstdint>
#include <functional>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

inline constexpr double kFrameStep = 1.0 / 60.0;

// One frame of dt seconds ending at realNow on the real-time clock; `feed` gives the frame's input
// after the input of the last frame is cleared.
inline void StepFrameAt(double dt, double realNow, const std::function<void()>& feed = {}) {
    Time::Advance(dt, realNow);
    Input::BeginFrame();
    if (feed) feed();
    World::Get().Frame();
}

// One frame of dt seconds after the last one.
inline void StepFrame(double dt = kFrameStep, const std::function<void()>& feed = {}) {
    StepFrameAt(dt, Time::realtimeSinceStartup() + dt, feed);
}

inline void StepFrames(int n, double dt = kFrameStep) {
    for (int i = 0; i < n; ++i)
        StepFrame(dt);
}

// One frame of the fixed step at the real time a headless run gives it: frame number x step.
inline void StepCountedFrame(const std::function<void()>& feed = {}) {
    const int64_t frame = Time::frameCount() + 1;
    StepFrameAt(kFrameStep, static_cast<double>(frame) * kFrameStep, feed);
}
