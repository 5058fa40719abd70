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
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/UiBuilders.h"

// A clean world with the UI event system, a 540 x 960 screen and helpers to build UI trees.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Screen::Set(540, 960);
        UiEvents::Install();
    }
    void TearDown() override {
        ResetProcessState(); // while the fixture that handlers point into still lives
        Screen::Set(540, 960);
    }

    // One frame; `feed` supplies its input.
    void Step(const std::function<void()>& feed = {}) {
        now_ += kFrameStep;
        StepFrameAt(kFrameStep, now_, feed);
    }
    // Press at `down`, release at `up` on the next frame.
    void Tap(const Vector2& down, const Vector2& up) {
        Step([&] { Input::PointerDown(down); });
        Step([&] { Input::PointerUp(up); });
    }
    void Tap(const Vector2& at) { Tap(at, at); }

    double now_ = 0.0;
};
