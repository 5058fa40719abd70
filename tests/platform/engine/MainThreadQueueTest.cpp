#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class EngineMainThreadQueue : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { World::Get().inputPhase = {}; }
};

class UpdateLog : public Behaviour {
  public:
    // Has to be set before the first frame, since Update writes through it.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
};

TEST_F(EngineMainThreadQueue, PostedWorkRunsInTheNextFrameAfterInputAndBeforeUpdate) {
    std::vector<std::string> log;
    World::Get().inputPhase = [&] { log.push_back("input"); };
    GameObject::Create("o").AddComponent<UpdateLog>().log = &log;
    MainThreadQueue::Post([&] {
        log.push_back("handed");
        // Work posted while the queue runs waits for the next frame.
        MainThreadQueue::Post([&] { log.push_back("later"); });
    });
    EXPECT_TRUE(log.empty());
    StepFrames(2);
    const std::vector<std::string> expected = {"input", "handed", "update", "input", "later", "update"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(EngineMainThreadQueue, TimedWorkRunsOnTheRealClockInDueOrderWhateverTheTimeScale) {
    std::vector<int> order;
    // With game time stopped, only a queue that follows the real clock can reach the due times
    // below.
    Time::SetTimeScale(0.0f);
    MainThreadQueue::PostAt(0.5, [&] { order.push_back(2); });
    MainThreadQueue::PostAt(0.25, [&] { order.push_back(1); });
    MainThreadQueue::PostAt(0.5, [&] { order.push_back(3); });
    StepFrames(1, 0.125); // real time 0.125
    EXPECT_TRUE(order.empty());
    StepFrames(1, 0.125); // 0.25
    EXPECT_EQ(order, std::vector<int>({1}));
    StepFrames(1, 0.25); // 0.5: both due, in posting order
    EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
    MainThreadQueue::PostAt(2.0, [&] { order.push_back(5); });
    MainThreadQueue::PostAt(1.0, [&] { order.push_back(4); });
    StepFrames(1, 0.25); // nothing yet
    EXPECT_EQ(order.size(), 3u);
    StepFrames(1, 2.0); // both became due in one frame: due time first, not posting order
    EXPECT_EQ(order, std::vector<int>({1, 2, 3, 4, 5}));
}

TEST_F(EngineMainThreadQueue, WorkerThreadsPostAndTheResetDropsWhatWaits) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            MainThreadQueue::Post([&] { ++ran; });
    });
    // After the join all hundred posts are queued, and the counter is touched by the main thread
    // alone.
    worker.join();
    StepFrames(1);
    EXPECT_EQ(ran, 100);
    MainThreadQueue::PostAt(1.0, [&] { ++ran; });
    ResetProcessState();
    // 120 frames of 1/60 s make 2 s, past the due time of 1 s, so a call that outlived the reset
    // would show.
    StepFrames(120);
    EXPECT_EQ(ran, 100);
}
} // namespace
