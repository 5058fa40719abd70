#include <gtest/gtest.h>

#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/Records.h"
#include "gameplay/RoadConstants.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"

namespace {
class GameRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
    }
    void TearDown() override { Prefs::Close(); }
};

TEST_F(GameRecords, FirstReadStoresTheDefault) {
    struct Case {
        const char* key;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"best", &Records::GetBest, 0}, {"sound", &Records::GetSound, 1}, {"time", &Records::GetTimer, 0}};
    for (const auto& c : cases) {
        // The key has to be absent first, or finding it after the read would prove nothing.
        EXPECT_FALSE(Prefs::HasKey(c.key));
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
        // The fallback of -1 differs from each expected default, so a key that was not written
        // cannot pass as 0 or 1.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.expected);
    }
}

TEST_F(GameRecords, AStoredRecordIsReadAsStoredNotReplacedByItsDefault) {
    // A stored 0 is the telling case: sound defaults to 1, so a reader that took 0 for "not set"
    // would return 1.
    Prefs::SetInt("sound", 0);
    Prefs::SetInt("best", 31);
    Prefs::SetInt("time", 4);
    EXPECT_EQ(Records::GetSound(), 0);
    EXPECT_EQ(Records::GetBest(), 31);
    EXPECT_EQ(Records::GetTimer(), 4);
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
}

TEST_F(GameRecords, AFinishedRunIsStoredOnceAndAStoreFromBeforeTheRecordCountsItsBestScore) {
    // A fresh install: no run finished, stored as such at the first read, until the first game over.
    EXPECT_FALSE(Records::GetRunFinished());
    EXPECT_EQ(Prefs::GetInt("runFinished", -1), 0);
    Records::SetRunFinished();
    EXPECT_TRUE(Records::GetRunFinished());
    EXPECT_EQ(Prefs::GetInt("runFinished", -1), 1);

    // A player's store written before the record: a best above 0 took a finished run.
    struct Case {
        int best; // -1: none stored
        bool finished;
    };
    for (const Case c : {Case{31, true}, Case{0, false}, Case{-1, false}}) {
        Prefs::DeleteAll();
        if (c.best >= 0) Prefs::SetInt("best", c.best);
        EXPECT_EQ(Records::GetRunFinished(), c.finished) << c.best;
        EXPECT_EQ(Prefs::GetInt("runFinished", -1), c.finished ? 1 : 0) << c.best;
        if (c.best >= 0) {
            EXPECT_EQ(Records::GetBest(), c.best);
        }
    }
}

TEST_F(GameRecords, RoadRandSizeStaysWithinBothEnds) {
    // Both start outside the range on the far side, so the first draw replaces them.
    float lo = 100.0f, hi = -100.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = RoadConstants::roadRandSize();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 9.5f);
    EXPECT_LE(hi, 18.0f);
    // If the draws are even over the 8.5 wide range, about 23 of the 20000 fall within 0.01 of
    // each end.
    EXPECT_LT(lo, 9.51f);
    EXPECT_GT(hi, 17.99f);
}

TEST_F(GameRecords, LoadingTheGameSceneWhilePausedRestoresTimeScaleAndFrameRate) {
    World::Get().RegisterScene("RegistryOnly", [] { GameObject::Create("reg").AddComponent<PlayField>(); });
    World::Get().LoadSceneNow("RegistryOnly");
    PlayField* first = PlayField::Current();
    ASSERT_NE(first, nullptr);
    // State, time scale and frame rate are all moved away from their usual values, so the load has
    // something to restore and something to leave alone.
    GameState::SetState(GameState::State::Pause);
    Time::SetTimeScale(0.0f);
    Time::SetTargetFrameRate(30);
    World::Get().LoadSceneNow("RegistryOnly");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_NE(PlayField::Current(), nullptr);
    EXPECT_EQ(GameState::GetState(), GameState::State::Pause); // the state itself is left alone
}
} // namespace
