#pragma once
#include <gtest/gtest.h>

#include "app/scenes/Scenes.h"
#include "gameplay/ArrowSteering.h"
#include "gameplay/BallRunner.h"
#include "gameplay/Block.h"
#include "gameplay/BlockPool.h"
#include "gameplay/BurstPool.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadGenerator.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"
#include "tests/popups/BonusState.h"
#include "tests/support/FrameStepping.h"

// The real game scene, headless, driven frame by frame.
class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        WallClock::StartAt(kClockStart);
        // Runs after the wall clock is set, because the default store is about today's bonuses.
        PrepareStore();
        Screen::Set(540, 960);
        // Must come before the load, so that random draws made while the scene is built repeat for
        // the same seed.
        Random::InitState(seed());
        RegisterScenes();
        World::Get().LoadSceneNow("Game");
        Frames(1);
    }
    void TearDown() override {
        // The world goes first, so the store is still open while its objects are destroyed.
        World::Get().Clear();
        Prefs::Close();
    }
    virtual uint64_t seed() const { return 1; }
    // The store the scene is loaded with: by default a player past today's bonus popups.
    virtual void PrepareStore() { StoreBonusesTaken(); }
    // 2026-03-01 10:00:00 UTC.
    static constexpr WallClock::TimePoint kClockStart{std::chrono::seconds(1772359200)};

    static void Frames(int n, double dt = 1.0 / 60.0) { StepFrames(n, dt); }
    // A tap this frame (down now, up the next frame).
    static void Tap() {
        StepFrame(kFrameStep, [&] { Input::PointerDown({270.0f, 480.0f}); });
        StepFrame(kFrameStep, [&] { Input::PointerUp({270.0f, 480.0f}); });
    }
    static PlayField& Reg() { return *PlayField::Current(); }
    static RoadGenerator& Road() { return *Reg().roadGenerator; }
    static ArrowSteering& Arrows() { return *Reg().arrowSteering; }
    static BallRunner& Ball() { return *Reg().ballRunner; }
};
