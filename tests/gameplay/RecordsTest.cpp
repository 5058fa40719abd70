#include <gtest/gtest.h>

#include "gameplay/GameDefine.h"
#include "gameplay/MainObjControl.h"
#include "gameplay/MainState.h"
#include "gameplay/Settings.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/PlayerPrefs.h"

namespace {
class GameRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        PlayerPrefs::OpenInMemory();
    }
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(GameRecords, FirstReadStoresTheDefault) {
    struct Case {
        const char* key;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"best", &Settings::GetBest, 0}, {"sound", &Settings::GetSound, 1}, {"time", &Settings::GetTimer, 0}};
    for (const auto& c : cases) {
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.expected);
    }
    Settings::SetSound(0);
    EXPECT_EQ(Settings::GetSound(), 0);
}

TEST_F(GameRecords, RoadRandSizeStaysWithinBothEnds) {
    float lo = 100.0f, hi = -100.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = GameDefine::roadRandSize();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 9.5f);
    EXPECT_LE(hi, 18.0f);
    EXPECT_LT(lo, 9.51f);
    EXPECT_GT(hi, 17.99f);
}

TEST_F(GameRecords, LoadingTheGameSceneWhilePausedRestoresTimeScaleAndFrameRate) {
    World::Get().RegisterScene("RegistryOnly",
                               [] { GameObject::Create("reg").AddComponent<MainObjControl>(); });
    World::Get().LoadSceneNow("RegistryOnly");
    MainObjControl* first = MainObjControl::Instant();
    ASSERT_NE(first, nullptr);
    MainState::SetState(MainState::State::Pause);
    Time::SetTimeScale(0.0f);
    Time::SetTargetFrameRate(30);
    World::Get().LoadSceneNow("RegistryOnly");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_NE(MainObjControl::Instant(), nullptr);
    EXPECT_EQ(MainState::GetState(), MainState::State::Pause); // the state itself is left alone
}
} // namespace
