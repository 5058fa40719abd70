#include "../gameplay/GameSceneFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/ui/Image.h"
#include "screens/MainAudio.h"
#include "screens/SoundBtn.h"
#include "screens/StartGameScript.h"

namespace {
using HomeSound = GameScene;

TEST_F(HomeSound, FirstStartStoresSoundOnAndShowsTheOnPicture) {
    StartGameScript& home = *StartGameScript::Instance;
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);
    EXPECT_TRUE(home.soundOn);
    EXPECT_EQ(home.soundImage->sprite.codepoint, home.soundOnTexture.codepoint);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(HomeSound, StoredOffStaysOffAcrossSceneStartsAndUpdateSoundKeepsTheWantedState) {
    StartGameScript::Instance->Sound();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    for (int i = 0; i < 2; ++i) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        StartGameScript& home = *StartGameScript::Instance;
        EXPECT_FALSE(home.soundOn);
        EXPECT_EQ(home.soundImage->sprite.codepoint, home.SoundOffTexture.codepoint);
        EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
        EXPECT_TRUE(MainAudio::Main()->isMute);
    }
    StartGameScript& home = *StartGameScript::Instance;
    home.UpdateSound(true);
    home.UpdateSound(true);
    EXPECT_TRUE(home.soundOn);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);
}

TEST_F(HomeSound, StandaloneSwitchWithoutTextOrImagesStillSwitchesPictureAndVolume) {
    GameObject& o = GameObject::Create("SoundBtn");
    GameObject& face = GameObject::Create("face", &o.transform());
    Image& image = face.AddComponent<Image>();
    SoundBtn& b = o.AddComponent<SoundBtn>();
    b.Btn_Sound = &face;
    b.BtnTex_On = Sprite::Icon(0xF028);
    b.BtnTex_Off = Sprite::Icon(0xF026);
    b.SoundString = "SoundBtnTest";
    b.Awake(); // again, now that its fields are set
    EXPECT_EQ(PlayerPrefs::GetString("SoundBtnTest"), "On");
    b.SoundBtnAct();
    EXPECT_EQ(PlayerPrefs::GetString("SoundBtnTest"), "Off");
    EXPECT_EQ(image.sprite.codepoint, b.BtnTex_Off.codepoint);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    b.SoundBtnAct();
    EXPECT_EQ(image.sprite.codepoint, b.BtnTex_On.codepoint);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}
} // namespace
