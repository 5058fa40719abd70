#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/UiBuilders.h"

// A clean world with tweens and UI events on a 540 x 960 screen; frames of `dt` driven by hand
// (1/64 s is exact in binary, so frame counts are predictable).
class WidgetTest : public ::testing::Test {
  protected:
    static constexpr double dt = 1.0 / 64.0;

    void SetUp() override {
        ResetProcessState();
        now = 0.0;
        tween::Install();
        UiEvents::Install();
        Screen::Set(540, 960);
    }
    void TearDown() override { ResetProcessState(); }

    // One frame; `feed` supplies its input.
    void Frame(const std::function<void()>& feed = {}, double step = dt) {
        now += step;
        StepFrameAt(step, now, feed);
    }
    void Run(double seconds, double step = dt) {
        const double end = now + seconds - step * 0.5;
        while (now < end)
            Frame({}, step);
    }

    double now = 0.0;
};
