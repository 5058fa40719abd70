#include "platform/services/Rumble.h"

#include <gtest/gtest.h>

#include "platform/app/PlayerSettings.h"
#include "platform/store/Prefs.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class RumbleTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(RumbleTest, APatternAlternatesPausesAndBuzzesAndARepeatLoopsUntilCancelled) {
    const int64_t pattern[] = {100, 200, 100};
    Rumble::Vibrate(pattern, -1);
    StepFrames(3); // 0.05 s: the first pause
    EXPECT_EQ(Rumble::Strength(), 0.0f);
    StepFrames(9); // 0.2 s: buzzing
    EXPECT_GT(Rumble::Strength(), 0.0f);
    StepFrames(12); // 0.4 s: the last pause
    EXPECT_EQ(Rumble::Strength(), 0.0f);
    StepFrames(30); // over
    EXPECT_EQ(Rumble::Strength(), 0.0f);

    Rumble::Vibrate(pattern, 0);
    StepFrames(60); // a second round has begun
    StepFrames(9);
    EXPECT_GT(Rumble::Strength(), 0.0f);
    Rumble::Cancel();
    EXPECT_EQ(Rumble::Strength(), 0.0f);
}

TEST_F(RumbleTest, VibrationSwitchedOffInTheSettingsBuzzesNothingAndOnAgainBuzzes) {
    Prefs::OpenInMemory();
    PlayerSettings::SetVibration(false);
    const int64_t pattern[] = {0, 200};
    Rumble::Vibrate(250);
    Rumble::Vibrate(pattern, -1);
    StepFrames(3);
    EXPECT_EQ(Rumble::Strength(), 0.0f);
    EXPECT_EQ(Prefs::GetString(PlayerSettings::kVibrationKey), "Off");
    PlayerSettings::SetVibration(true);
    Rumble::Vibrate(250);
    StepFrames(3);
    EXPECT_GT(Rumble::Strength(), 0.0f);
}

TEST_F(RumbleTest, ASingleBuzzLastsItsDurationAndTheDesktopIsNoAndroid) {
    Rumble::Vibrate(250);
    StepFrames(6);
    EXPECT_GT(Rumble::Strength(), 0.0f);
    StepFrames(12);
    EXPECT_EQ(Rumble::Strength(), 0.0f);
    Rumble::Vibrate();
    EXPECT_GT(Rumble::Strength(), 0.0f);
    EXPECT_FALSE(Rumble::IsAndroid());
    EXPECT_FALSE(Rumble::HasVibrator()); // no game controller is open here
}
} // namespace
