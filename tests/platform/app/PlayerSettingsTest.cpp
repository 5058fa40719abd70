#include "platform/app/PlayerSettings.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
    }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(PlayerSettingsTest, StoredValuesAreReadAndAppliedAndOddOnesTakeTheirDefaults) {
    Prefs::SetInt(PlayerSettings::kMusicVolumeKey, 40);
    Prefs::SetInt(PlayerSettings::kEffectsVolumeKey, 250); // out of range: clamped
    Prefs::SetString(PlayerSettings::kVsyncKey, "maybe");  // neither On nor Off: the default
    Prefs::SetString(PlayerSettings::kTextSizeKey, "Large");
    Prefs::SetFloat(PlayerSettings::kHighContrastKey, 1.0f); // another type: the default
    PlayerSettings::Load();
    EXPECT_EQ(PlayerSettings::musicVolume(), 40);
    EXPECT_EQ(PlayerSettings::effectsVolume(), 100);
    EXPECT_TRUE(PlayerSettings::vsync());
    EXPECT_TRUE(PlayerSettings::largeText());
    EXPECT_FALSE(PlayerSettings::highContrast());
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_FLOAT_EQ(Text::sizeScale, 1.25f);
}

TEST_F(PlayerSettingsTest, EachChangeIsStoredAtOnceAndTold) {
    int told = 0;
    PlayerSettings::onChanged.Connect([&told] { ++told; });
    PlayerSettings::SetEffectsVolume(-10);
    PlayerSettings::SetReducedMotion(true);
    PlayerSettings::SetLargeText(false);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::kEffectsVolumeKey, -1), 0);
    EXPECT_EQ(Prefs::GetString(PlayerSettings::kReducedMotionKey), "On");
    EXPECT_EQ(Prefs::GetString(PlayerSettings::kTextSizeKey), "Normal");
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0.0f);

    // An emptied store gets them all back as they stand.
    Prefs::DeleteAll();
    PlayerSettings::StoreAll();
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::kEffectsVolumeKey, -1), 0);
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::kMusicVolumeKey, -1), 100);
    EXPECT_EQ(Prefs::GetString(PlayerSettings::kReducedMotionKey), "On");
}
} // namespace
