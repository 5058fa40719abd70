/*
 * Builds a scene with one or more MainAudio components, drives them by frames and calls, and reads
 * the outcome from their AudioSources, the mixer channels and the log. Each entry of the list
 * given at build time becomes one source, found later by its type in audioDict. The background
 * music starts in the first frame, so a test that needs it playing runs Frame() first.
 * MainAudio::Main(), the listener's volume and the audio device are shared state, not owned by one
 * instance.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/MainAudio.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/platform/audio/ToneClip.h"

using testaudio::ToneClip;

namespace {

// The music and two effects, with clips long enough that nothing ends on its own in a test.
class MainAudioTest : public testaudio::AudioFixture {
  protected:
    // Awake has run by the time this returns, since callers read the sources at once without a
    // frame in between. The list is taken by value and moved on, so a caller can pass a temporary
    // or keep its own copy.
    MainAudio& Build(std::vector<InputAudio> list) {
        World::Get().BeginBuild();
        MainAudio& audio = GameObject::Create("Audio").AddComponent<MainAudio>(std::move(list));
        World::Get().EndBuild();
        return audio;
    }
    MainAudio& BuildStandard() {
        return Build({{TypeAudio::SoundClick, ToneClip(5.0, 880)},
                      {TypeAudio::SoundBG, ToneClip(5.0, 220)},
                      {TypeAudio::SoundGem, ToneClip(5.0, 1320)}});
    }
    // at() throws std::out_of_range for a type that has no entry, so a wrong lookup fails the test
    // instead of adding an empty entry as operator[] would.
    static AudioSource& Source(MainAudio& audio, TypeAudio type) { return *audio.audioDict.at(type); }
};

TEST_F(MainAudioTest, AwakeGivesEveryEntryItsOwnSourceAndTheFirstFrameLoopsTheMusic) {
    MainAudio& audio = BuildStandard();
    EXPECT_EQ(MainAudio::Main(), &audio);
    ASSERT_EQ(audio.sound.size(), 3u);
    ASSERT_EQ(audio.audioDict.size(), 3u);
    for (size_t i = 0; i < audio.sound.size(); ++i) {
        AudioSource* s = audio.sound[i];
        EXPECT_EQ(&s->gameObject(), &audio.gameObject());
        EXPECT_EQ(s->clip, audio.listInputAudio[i].audioClip);
        EXPECT_EQ(audio.audioDict.at(audio.listInputAudio[i].type), s);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FALSE(s->isPlaying()) << "nothing plays before the first frame";
    }

    Frame();
    AudioSource& bg = Source(audio, TypeAudio::SoundBG);
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_TRUE(bg.loop);
    EXPECT_FLOAT_EQ(bg.volume(), 0.6f);
    // 0.6 of SDL_mixer's full volume of 128 is 76.8, which is rounded to 77 and not cut to 76.
    EXPECT_EQ(ChannelVolume(bg.channel()), 77);
    for (TypeAudio t : {TypeAudio::SoundClick, TypeAudio::SoundGem}) {
        EXPECT_FALSE(Source(audio, t).loop);
        EXPECT_FLOAT_EQ(Source(audio, t).volume(), 1.0f);
        EXPECT_FALSE(Source(audio, t).isPlaying());
    }
}

TEST_F(MainAudioTest, TwoSoundsInOneFrameBothPlayAndTheSameSoundRestarts) {
    MainAudio& audio = BuildStandard();
    Frame();
    audio.PlaySound(TypeAudio::SoundClick);
    audio.PlaySound(TypeAudio::SoundGem);
    EXPECT_TRUE(Mix_Playing(Source(audio, TypeAudio::SoundClick).channel()));
    EXPECT_TRUE(Mix_Playing(Source(audio, TypeAudio::SoundGem).channel()));
    EXPECT_TRUE(Source(audio, TypeAudio::SoundBG).isPlaying());

    // The start time is copied before the frame moves the clock on, so a restart must give a
    // strictly later one. A call ignored because the sound is still playing would leave it
    // unchanged.
    const double first = Source(audio, TypeAudio::SoundGem).playStartTime();
    Frame();
    audio.PlaySound(TypeAudio::SoundGem);
    EXPECT_GT(Source(audio, TypeAudio::SoundGem).playStartTime(), first);
    EXPECT_TRUE(Source(audio, TypeAudio::SoundGem).isPlaying());
}

TEST_F(MainAudioTest, SoundOffSilencesTheLoopAndSoundOnBringsItBackWithoutARestart) {
    MainAudio& audio = BuildStandard();
    Frame();
    AudioSource& bg = Source(audio, TypeAudio::SoundBG);
    const double started = bg.playStartTime();

    // The argument says whether sound is wanted, so false sets isMute to true.
    audio.MuteSound(false);
    EXPECT_TRUE(audio.isMute);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(ChannelVolume(bg.channel()), 0);
    audio.PlaySound(TypeAudio::SoundClick);
    // While muted, an effect is not started at all, so it can't be heard halfway through when
    // sound comes back.
    EXPECT_FALSE(Source(audio, TypeAudio::SoundClick).isPlaying());
    Frame();

    audio.MuteSound(true);
    EXPECT_FALSE(audio.isMute);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(bg.isPlaying());
    // The same start time shows that the loop ran on through the mute; stopping it and playing it
    // again would give a later one.
    EXPECT_EQ(bg.playStartTime(), started);
    EXPECT_EQ(ChannelVolume(bg.channel()), 77);
}

TEST_F(MainAudioTest, SoundOffBeforeTheFirstFrameKeepsTheMusicFromStarting) {
    MainAudio& audio = BuildStandard();
    audio.MuteSound(false);
    Frame();
    EXPECT_FALSE(Source(audio, TypeAudio::SoundBG).isPlaying());
}

TEST_F(MainAudioTest, StopBGSoundStopsOnlyTheMusic) {
    MainAudio& audio = BuildStandard();
    Frame();
    audio.PlaySound(TypeAudio::SoundGem);
    audio.StopBGSound();
    EXPECT_FALSE(Source(audio, TypeAudio::SoundBG).isPlaying());
    EXPECT_TRUE(Source(audio, TypeAudio::SoundGem).isPlaying());
}

TEST_F(MainAudioTest, ATypeWithoutAClipPlaysNothingAndIsLoggedOnce) {
    MainAudio& audio = Build({{TypeAudio::SoundBG, ToneClip(5.0)}, {TypeAudio::SoundLose, nullptr}});
    Frame();
    // Start-up messages are dropped here, so the count below covers only the PlaySound calls.
    logged.clear();
    for (int i = 0; i < 3; ++i) {
        audio.PlaySound(TypeAudio::SoundGem);  // not listed
        audio.PlaySound(TypeAudio::SoundLose); // listed without a clip
    }
    // Six calls leave two messages, one for each type, because repeats are not logged again.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("SoundGem"), std::string::npos);
    EXPECT_NE(logged[1].find("SoundLose"), std::string::npos);
    EXPECT_FALSE(Source(audio, TypeAudio::SoundLose).isPlaying());
}

TEST_F(MainAudioTest, MainNamesTheNewestInstanceUntilItIsDestroyed) {
    MainAudio& old = BuildStandard();
    MainAudio& fresh = BuildStandard(); // a rebuilt scene wakes before the old one is gone
    EXPECT_EQ(MainAudio::Main(), &fresh);
    // The end of the older instance must leave Main() alone, because it already names the newer
    // one. Clearing it without comparing would break the check after the next frame.
    GameObject::Destroy(old.gameObject());
    Frame();
    EXPECT_EQ(MainAudio::Main(), &fresh);
    GameObject::Destroy(fresh.gameObject());
    Frame();
    EXPECT_EQ(MainAudio::Main(), nullptr);
}

TEST_F(MainAudioTest, WithoutADeviceTheMusicStillCountsAsPlaying) {
    // The device is swapped before the build, so the sources are created with the muted one
    // already in place.
    AudioDevice::Close();
    AudioDevice::OpenMuted();
    MainAudio& audio = Build(MainAudio::DefaultClipList());
    Frame();
    EXPECT_TRUE(Source(audio, TypeAudio::SoundBG).isPlaying());
    audio.PlaySound(TypeAudio::SoundGem);
    EXPECT_TRUE(Source(audio, TypeAudio::SoundGem).isPlaying());
    audio.StopBGSound();
    EXPECT_FALSE(Source(audio, TypeAudio::SoundBG).isPlaying());
}

TEST_F(MainAudioTest, EveryTypeHasAPackagedClipThatLoadsAndPlays) {
    const std::vector<InputAudio> list = MainAudio::DefaultClipList();
    ASSERT_EQ(list.size(), static_cast<size_t>(kTypeAudioCount));
    for (int i = 0; i < kTypeAudioCount; ++i) {
        const auto type = static_cast<TypeAudio>(i);
        SCOPED_TRACE(std::string(TypeAudioName(type)));
        // The list is in enum order, so a type's value is also its index.
        EXPECT_EQ(list[static_cast<size_t>(i)].type, type);
        const auto& clip = list[static_cast<size_t>(i)].audioClip;
        // This has to be an ASSERT, because the lines after it dereference the clip.
        ASSERT_TRUE(clip);
        EXPECT_NE(clip->Chunk(), nullptr);
        if (type == TypeAudio::SoundBG) {
            EXPECT_GE(clip->length(), 8.0);
            EXPECT_LE(clip->length(), 16.0);
        } else {
            EXPECT_GT(clip->length(), 0.03);
            EXPECT_LT(clip->length(), 2.0);
        }
    }
    // Checked before the build, so a message here comes from loading the clips and one further
    // down from playing them.
    EXPECT_TRUE(logged.empty());

    MainAudio& audio = Build(list);
    Frame();
    for (int i = 0; i < kTypeAudioCount; ++i)
        audio.PlaySound(static_cast<TypeAudio>(i));
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(Source(audio, TypeAudio::SoundBG).isPlaying());
}

} // namespace
