#include "tests/gameplay/GameSceneFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/ui/Image.h"
#include "screens/HomeScreen.h"
#include "screens/SoundSwitch.h"
#include "sound/GameAudio.h"

namespace {
using HomeSound = GameScene;

TEST_F(HomeSound, FirstStartStoresSoundOnAndShowsTheOnPicture) {
    HomeScreen& home = *HomeScreen::Current();
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
    EXPECT_TRUE(home.soundOn);
    EXPECT_EQ(home.soundImage->sprite.codepoint, home.soundOnSprite.codepoint);
    EXPECT_FALSE(home.mutedMark->activeInHierarchy());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(HomeSound, StoredOffStaysOffAcrossSceneStartsAndUpdateSoundKeepsTheWantedState) {
    HomeScreen::Current()->Sound();
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
    for (int i = 0; i < 2; ++i) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        HomeScreen& home = *HomeScreen::Current();
        EXPECT_FALSE(home.soundOn);
        EXPECT_EQ(home.soundImage->sprite.codepoint, home.soundOffSprite.codepoint);
        EXPECT_TRUE(home.mutedMark->activeInHierarchy()); // the speaker reads as muted
        EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
        EXPECT_TRUE(GameAudio::Current()->isMute);
    }
    HomeScreen& home = *HomeScreen::Current();
    home.UpdateSound(true);
    home.UpdateSound(true);
    EXPECT_TRUE(home.soundOn);
    EXPECT_FALSE(home.mutedMark->activeInHierarchy());
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
}

TEST_F(HomeSound, StandaloneSwitchWithoutTextOrImagesStillSwitchesPictureAndVolume) {
    GameObject& o = GameObject::Create("SoundSwitch");
    GameObject& face = GameObject::Create("face", &o.transform());
    Image& image = face.AddComponent<Image>();
    SoundSwitch& b = o.AddComponent<SoundSwitch>();
    // The picture sits on a child object, and the switch reaches it through button.
    b.button = &face;
    b.onSprite = Sprite::Icon(0xF028);
    b.offSprite = Sprite::Icon(0xF026);
    b.prefKey = "SoundSwitchTest";
    b.Awake(); // again, now that its fields are set
    EXPECT_EQ(Prefs::GetString("SoundSwitchTest"), "On");
    b.Toggle();
    EXPECT_EQ(Prefs::GetString("SoundSwitchTest"), "Off");
    EXPECT_EQ(image.sprite.codepoint, b.offSprite.codepoint);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    b.Toggle();
    EXPECT_EQ(image.sprite.codepoint, b.onSprite.codepoint);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}
} // namespace
