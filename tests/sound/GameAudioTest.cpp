/*
 * Builds the game's audio component in a small world and checks which sources play, at what volume
 * and from when. Building wakes the component, which makes one source for each listed clip; the
 * first frame after that starts the music. The tests therefore look at the wiring before Frame and
 * at playback after it. The state is read both from the sources and from the mixer's channels, and
 * the fixture's log shows what was reported.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "sound/GameAudio.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/platform/audio/ToneClip.h"

using testaudio::ToneClip;

namespace {

// The music and two effects, with clips long enough that nothing ends on its own in a test.
class GameAudioTest : public testaudio::AudioFixture {
  protected:
    // Awake has run by the time this returns, so the tests can read the sources at once, while the
    // music still waits for a frame. The object belongs to the world; callers hold only a
    // reference.
    GameAudio& Build(std::vector<InputAudio> list) {
        World::Get().BeginBuild();
        GameAudio& audio = GameObject::Create("Audio").AddComponent<GameAudio>(std::move(list));
        World::Get().EndBuild();
        return audio;
    }
    GameAudio& BuildStandard() {
        return Build({{SoundId::SoundClick, ToneClip(5.0, 880)},
                      {SoundId::SoundBG, ToneClip(5.0, 220)},
                      {SoundId::SoundGem, ToneClip(5.0, 1320)}});
    }
    // For listed types only: at() throws for a type that has no entry.
    static AudioSource& Source(GameAudio& audio, SoundId type) { return *audio.sourceById.at(type); }
};

TEST_F(GameAudioTest, AwakeGivesEveryEntryItsOwnSourceAndTheFirstFrameLoopsTheMusic) {
    GameAudio& audio = BuildStandard();
    EXPECT_EQ(GameAudio::Current(), &audio);
    ASSERT_EQ(audio.sound.size(), 3u);
    ASSERT_EQ(audio.sourceById.size(), 3u);
    for (size_t i = 0; i < audio.sound.size(); ++i) {
        AudioSource* s = audio.sound[i];
        EXPECT_EQ(&s->gameObject(), &audio.gameObject());
        // The sources stand in the order of the clip list, so one index serves both.
        EXPECT_EQ(s->clip, audio.clips[i].audioClip);
        EXPECT_EQ(audio.sourceById.at(audio.clips[i].type), s);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FALSE(s->isPlaying()) << "nothing plays before the first frame";
    }

    Frame();
    AudioSource& bg = Source(audio, SoundId::SoundBG);
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_TRUE(bg.loop);
    EXPECT_FLOAT_EQ(bg.volume(), 0.6f);
    // The mixer's scale ends at 128: 0.6 of it is 76.8, rounded to 77.
    EXPECT_EQ(ChannelVolume(bg.channel()), 77);
    for (SoundId t : {SoundId::SoundClick, SoundId::SoundGem}) {
        EXPECT_FALSE(Source(audio, t).loop);
        EXPECT_FLOAT_EQ(Source(audio, t).volume(), 1.0f);
        EXPECT_FALSE(Source(audio, t).isPlaying());
    }
}

TEST_F(GameAudioTest, TwoSoundsInOneFrameBothPlayAndTheSameSoundRestarts) {
    GameAudio& audio = BuildStandard();
    Frame();
    audio.PlaySound(SoundId::SoundClick);
    audio.PlaySound(SoundId::SoundGem);
    // Asks the mixer itself, so both effects must really hold a channel of their own at the same
    // time.
    EXPECT_TRUE(Mix_Playing(Source(audio, SoundId::SoundClick).channel()));
    EXPECT_TRUE(Mix_Playing(Source(audio, SoundId::SoundGem).channel()));
    EXPECT_TRUE(Source(audio, SoundId::SoundBG).isPlaying());

    const double first = Source(audio, SoundId::SoundGem).playStartTime();
    // The frame moves the clock on; without it a restart could carry the same start time as the
    // first play.
    Frame();
    audio.PlaySound(SoundId::SoundGem);
    EXPECT_GT(Source(audio, SoundId::SoundGem).playStartTime(), first);
    EXPECT_TRUE(Source(audio, SoundId::SoundGem).isPlaying());
}

TEST_F(GameAudioTest, SoundOffSilencesTheLoopAndSoundOnBringsItBackWithoutARestart) {
    GameAudio& audio = BuildStandard();
    Frame();
    AudioSource& bg = Source(audio, SoundId::SoundBG);
    const double started = bg.playStartTime();

    // The argument says whether sound is on, the reverse of isMute: false mutes.
    audio.MuteSound(false);
    EXPECT_TRUE(audio.isMute);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(ChannelVolume(bg.channel()), 0);
    // A sound asked for while muted is not started at all, whereas the running loop goes on at
    // volume 0.
    audio.PlaySound(SoundId::SoundClick);
    EXPECT_FALSE(Source(audio, SoundId::SoundClick).isPlaying());
    Frame();

    audio.MuteSound(true);
    EXPECT_FALSE(audio.isMute);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(bg.isPlaying());
    // An unchanged start time shows that the loop ran on in silence and was not started anew.
    EXPECT_EQ(bg.playStartTime(), started);
    EXPECT_EQ(ChannelVolume(bg.channel()), 77);
}

TEST_F(GameAudioTest, SoundOffBeforeTheFirstFrameKeepsTheMusicFromStarting) {
    GameAudio& audio = BuildStandard();
    // Muted between waking and the first frame, the component must see the flag at the moment it
    // would start the loop.
    audio.MuteSound(false);
    Frame();
    EXPECT_FALSE(Source(audio, SoundId::SoundBG).isPlaying());
}

TEST_F(GameAudioTest, StopBGSoundStopsOnlyTheMusic) {
    GameAudio& audio = BuildStandard();
    Frame();
    audio.PlaySound(SoundId::SoundGem);
    audio.StopMusic();
    EXPECT_FALSE(Source(audio, SoundId::SoundBG).isPlaying());
    EXPECT_TRUE(Source(audio, SoundId::SoundGem).isPlaying());
}

TEST_F(GameAudioTest, ATypeWithoutAClipPlaysNothingAndIsLoggedOnce) {
    GameAudio& audio = Build({{SoundId::SoundBG, ToneClip(5.0)}, {SoundId::SoundLose, nullptr}});
    Frame();
    // Drops anything logged while building, so that only the messages from PlaySound are counted.
    logged.clear();
    for (int i = 0; i < 3; ++i) {
        audio.PlaySound(SoundId::SoundGem);  // not listed
        audio.PlaySound(SoundId::SoundLose); // listed without a clip
    }
    // Six calls leave two messages, one for each type, in the order in which the types were first
    // asked for.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("SoundGem"), std::string::npos);
    EXPECT_NE(logged[1].find("SoundLose"), std::string::npos);
    // An entry without a clip still has a source, or at() would throw here.
    EXPECT_FALSE(Source(audio, SoundId::SoundLose).isPlaying());
}

TEST_F(GameAudioTest, MainNamesTheNewestInstanceUntilItIsDestroyed) {
    GameAudio& old = BuildStandard();
    GameAudio& fresh = BuildStandard(); // a rebuilt scene wakes before the old one is gone
    EXPECT_EQ(GameAudio::Current(), &fresh);
    GameObject::Destroy(old.gameObject());
    // The destroyed object is gone after the next frame, so the check waits for it.
    Frame();
    // The old instance must not clear the current one as it goes; only the end of the instance
    // that is current leaves null.
    EXPECT_EQ(GameAudio::Current(), &fresh);
    GameObject::Destroy(fresh.gameObject());
    Frame();
    EXPECT_EQ(GameAudio::Current(), nullptr);
}

TEST_F(GameAudioTest, WithoutADeviceTheMusicStillCountsAsPlaying) {
    // The device that is open has to be closed before the muted one takes its place.
    AudioDevice::Close();
    AudioDevice::OpenMuted();
    GameAudio& audio = Build(GameAudio::DefaultClipList());
    Frame();
    EXPECT_TRUE(Source(audio, SoundId::SoundBG).isPlaying());
    audio.PlaySound(SoundId::SoundGem);
    // The source keeps its playing state without a real device, so code that asks isPlaying() gets
    // the same answer on a machine with no sound.
    EXPECT_TRUE(Source(audio, SoundId::SoundGem).isPlaying());
    audio.StopMusic();
    EXPECT_FALSE(Source(audio, SoundId::SoundBG).isPlaying());
}

TEST_F(GameAudioTest, EveryTypeHasAPackagedClipThatLoadsAndPlays) {
    const std::vector<InputAudio> list = GameAudio::DefaultClipList();
    ASSERT_EQ(list.size(), static_cast<size_t>(kSoundIdCount));
    for (int i = 0; i < kSoundIdCount; ++i) {
        const auto type = static_cast<SoundId>(i);
        SCOPED_TRACE(std::string(SoundIdName(type)));
        // The default list has one entry for each id, in the order of the ids, so an id's number
        // is also its index.
        EXPECT_EQ(list[static_cast<size_t>(i)].type, type);
        const auto& clip = list[static_cast<size_t>(i)].audioClip;
        ASSERT_TRUE(clip);
        EXPECT_NE(clip->Chunk(), nullptr);
        if (type == SoundId::SoundBG) {
            // The bounds tell a music loop of 8 to 16 s from a short effect of under 2 s, so
            // swapped clips would fail here.
            EXPECT_GE(clip->length(), 8.0);
            EXPECT_LE(clip->length(), 16.0);
        } else {
            EXPECT_GT(clip->length(), 0.03);
            EXPECT_LT(clip->length(), 2.0);
        }
    }
    EXPECT_TRUE(logged.empty());

    GameAudio& audio = Build(list);
    Frame();
    for (int i = 0; i < kSoundIdCount; ++i)
        audio.PlaySound(static_cast<SoundId>(i));
    // Every id is played, the music's included; a type without a clip would have left a message.
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(Source(audio, SoundId::SoundBG).isPlaying());
}

} // namespace
