#include <gtest/gtest.h>

#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class EngineScheduler : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    Behaviour& Owner(const char* name = "owner") {
        return GameObject::Create(name).AddComponent<Behaviour>();
    }
};

// Counts its own steps and never ends by itself, so the count shows exactly how often it was
// resumed.
Sequence CountFrames(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

TEST_F(EngineScheduler, SequenceRunsFirstStepAtOnceThenOncePerFrame) {
    Behaviour& b = Owner();
    int n = 0;
    b.StartSequence(CountFrames(n));
    EXPECT_EQ(n, 1);
    StepFrames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(EngineScheduler, SequencesStopWithTheirOwnerButDelayedCallsDoNot) {
    Behaviour& b = Owner();
    int frames = 0, calls = 0;
    b.StartSequence(CountFrames(frames));
    b.Invoke([&] { ++calls; }, 0.1f);
    b.gameObject().SetActive(false);
    StepFrames(10);
    // The one step is from the start call. Ten frames last about 0.167 s, enough for the 0.1 s
    // call to come due although its owner is off.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(calls, 1);
    // Destroying the owner cancels a pending call.
    b.gameObject().SetActive(true);
    b.Invoke([&] { ++calls; }, 0.5f);
    GameObject::Destroy(b.gameObject());
    StepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineScheduler, ZeroSecondDelayedCallRunsNextFrame) {
    Behaviour& b = Owner();
    int calls = 0;
    b.Invoke([&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    StepFrames(1);
    EXPECT_EQ(calls, 1);
}

Sequence Inner(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame{};
    log.push_back(2);
}
Sequence Outer(std::vector<int>& log) {
    log.push_back(0);
    // The inner sequence starts within this step, so 0 and 1 are both logged before StartSequence
    // returns.
    co_await Inner(log);
    log.push_back(3); // same step as the inner one's end
    co_await WaitSeconds{0.5f};
    log.push_back(4);
}

TEST_F(EngineScheduler, AwaitedSequenceRunsInlineAndScaledWaitsFreezeAtTimeScaleZero) {
    Behaviour& b = Owner();
    std::vector<int> log;
    const SequenceId id = b.StartSequence(Outer(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    Time::SetTimeScale(0.0f);
    StepFrames(120);
    EXPECT_EQ(log.size(), 4u);
    Time::SetTimeScale(1.0f);
    // 0.5 s is 30 frames of 1/60 s; one more absorbs the rounding of the summed time.
    StepFrames(31);
    EXPECT_EQ(log.back(), 4);
    EXPECT_FALSE(Scheduler::Get().IsRunning(id));
}

Sequence RealWait(bool& done) {
    co_await WaitRealSeconds{0.25f};
    done = true;
}

TEST_F(EngineScheduler, ClocksUnderTimeScaleZero) {
    Behaviour& b = Owner();
    bool done = false;
    b.StartSequence(RealWait(done));
    Time::SetTimeScale(0.0f);
    // Sixteen frames are about 0.267 s of real time, one frame more than the 0.25 s wait needs.
    StepFrames(16);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 16.0 / 60.0, 1e-6);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
}

TEST_F(EngineScheduler, LongStallIsClamped) {
    Time::Advance(5.0, 5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
}

Sequence StopSelf(Behaviour& b, int& after) {
    // This is called from inside the running coroutine, which cannot be destroyed until it
    // suspends. It therefore runs on to the await and is not resumed.
    b.StopAllSequences();
    co_await NextFrame{};
    ++after;
}

TEST_F(EngineScheduler, SequenceThatStopsItselfEndsAtItsNextAwait) {
    Behaviour& b = Owner();
    int after = 0;
    b.StartSequence(StopSelf(b, after));
    StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

Sequence EndOfFrame(std::vector<std::string>& log) {
    co_await WaitEndOfFrame{};
    log.push_back("eof");
}
class Renders : public Behaviour {};

TEST_F(EngineScheduler, EndOfFrameWaitResumesAfterRender) {
    std::vector<std::string> log;
    World::Get().renderPhase = [&] { log.push_back("render"); };
    Behaviour& b = Owner();
    b.StartSequence(EndOfFrame(log));
    StepFrames(1);
    // The hook refers to the local log, so it has to go before the log does.
    World::Get().renderPhase = {};
    EXPECT_EQ(log, (std::vector<std::string>{"render", "eof"}));
}
} // namespace
