#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/platform/audio/ToneClip.h"

using testaudio::AudioFixture;
using testaudio::ToneClip;

namespace {

// The reference owns nothing: the source belongs to its object in the world and must not be used
// once that object is destroyed.
AudioSource& NewSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

class Audio : public AudioFixture {};

TEST_F(Audio, PlayRestartsASourceThatIsAlreadyPlaying) {
    auto clip = ToneClip(5.0);
    ASSERT_TRUE(clip);
    AudioSource& s = NewSource(clip);
    s.Play();
    // Moves the clock on; otherwise both starts would carry the same time and the restart could
    // not be seen.
    Frame(0.5);
    ASSERT_TRUE(s.isPlaying());
    const double firstStart = s.playStartTime();
    s.Play();
    EXPECT_GT(s.playStartTime(), firstStart);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(Mix_Playing(s.channel()));
    EXPECT_EQ(Mix_GetChunk(s.channel()), clip->Chunk());
}

TEST_F(Audio, DifferentSourcesPlayTogetherOnTheirOwnChannels) {
    AudioSource& a = NewSource(ToneClip(5.0, 440));
    AudioSource& b = NewSource(ToneClip(5.0, 660));
    // Checked before any Play: a source holds its channel from creation, not just while it sounds.
    ASSERT_NE(a.channel(), b.channel());
    a.Play();
    b.Play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(Mix_Playing(a.channel()));
    EXPECT_TRUE(Mix_Playing(b.channel()));

    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(Mix_Playing(a.channel()));
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(Audio, ListenerVolumeScalesEverySourceAndSilencesALoopWithoutRestartingIt) {
    AudioSource& music = NewSource(ToneClip(5.0), /*loop=*/true);
    AudioSource& effect = NewSource(ToneClip(5.0));
    music.SetVolume(0.5f);
    music.Play();
    effect.Play();
    // MIX_MAX_VOLUME is 128, so a source volume of 0.5 gives 64.
    EXPECT_EQ(ChannelVolume(music.channel()), 64);
    EXPECT_EQ(ChannelVolume(effect.channel()), MIX_MAX_VOLUME);

    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(ChannelVolume(music.channel()), 32); // the two volumes multiply
    EXPECT_EQ(ChannelVolume(effect.channel()), 64);

    Frame(0.25);
    // Kept to show later that silence did not restart the loop: the quarter seconds around it
    // would give a restart a different start time.
    const double started = music.playStartTime();
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(ChannelVolume(music.channel()), 0);
    EXPECT_EQ(ChannelVolume(effect.channel()), 0);
    EXPECT_TRUE(music.isPlaying());
    Frame(0.25);

    AudioListener::SetVolume(1.0f);
    // Back to 64 and not 128: the source's own 0.5 is kept apart from the listener's volume.
    EXPECT_EQ(ChannelVolume(music.channel()), 64);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.playStartTime(), started);

    // A source created while the listener is down starts silent too.
    AudioListener::SetVolume(0.0f);
    AudioSource& late = NewSource(ToneClip(5.0));
    late.Play();
    EXPECT_EQ(ChannelVolume(late.channel()), 0);
}

TEST_F(Audio, GroupVolumesScaleOnlyTheirOwnSourcesAndMultiplyWithTheListener) {
    AudioSource& music = NewSource(ToneClip(5.0), /*loop=*/true);
    AudioSource& effect = NewSource(ToneClip(5.0));
    music.SetGroup(AudioGroup::Music);
    music.Play();
    effect.Play();
    AudioListener::SetGroupVolume(AudioGroup::Music, 0.5f);
    EXPECT_EQ(ChannelVolume(music.channel()), 64);
    EXPECT_EQ(ChannelVolume(effect.channel()), MIX_MAX_VOLUME);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 0.25f);
    EXPECT_EQ(ChannelVolume(effect.channel()), 32);
    EXPECT_FLOAT_EQ(effect.mixerVolume(), 0.25f);
    AudioListener::SetVolume(0.5f); // the quick mute's listener still rules both
    EXPECT_EQ(ChannelVolume(music.channel()), 32);
    EXPECT_FLOAT_EQ(music.mixerVolume(), 0.25f);
    // A source moved into a group takes its level at once.
    effect.SetGroup(AudioGroup::Music);
    EXPECT_EQ(ChannelVolume(effect.channel()), 32);
}

TEST_F(Audio, PausingTheListenerHoldsEverySoundWhereItIsAndResumesItThere) {
    AudioSource& music = NewSource(ToneClip(5.0), /*loop=*/true);
    music.Play();
    AudioListener::SetPaused(true);
    EXPECT_TRUE(Mix_Paused(music.channel()));
    // A sound started while paused waits paused too.
    AudioSource& late = NewSource(ToneClip(5.0));
    late.Play();
    EXPECT_TRUE(Mix_Paused(late.channel()));
    // A frame run while paused must not disturb the held sounds.
    Frame(0.25);
    AudioListener::SetPaused(false);
    EXPECT_FALSE(Mix_Paused(music.channel()));
    EXPECT_FALSE(Mix_Paused(late.channel()));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(late.isPlaying());
}

TEST_F(Audio, ASourceNeedsAClipAndAnActiveObjectToPlay) {
    AudioSource& none = NewSource(nullptr);
    none.Play();
    EXPECT_FALSE(none.isPlaying());

    AudioSource& s = NewSource(ToneClip(5.0));
    s.gameObject().SetActive(false);
    // With its object inactive, Play has no effect, though the clip is there.
    s.Play();
    EXPECT_FALSE(s.isPlaying());

    s.gameObject().SetActive(true);
    s.Play();
    ASSERT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false); // switching the object off stops its sound
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(Mix_Playing(s.channel()));
}

TEST_F(Audio, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
    auto clip = ToneClip(5.0);
    World::Get().BeginBuild();
    // Built without NewSource, which would turn playOnAwake off. The clip is in place before
    // EndBuild, and the source must be playing right after it, with no Play call and no frame in
    // between.
    AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
    s.clip = clip;
    World::Get().EndBuild();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Audio, DestroyingTheObjectStopsItsSoundAndFreesItsChannel) {
    AudioSource& s = NewSource(ToneClip(5.0), true);
    s.Play();
    // Read now, because s is gone once the object has been destroyed.
    const int channel = s.channel();
    GameObject::Destroy(s.gameObject());
    Frame();
    EXPECT_FALSE(Mix_Playing(channel));
    // A new source gets the same number, which shows that the channel was handed back.
    EXPECT_EQ(NewSource(nullptr).channel(), channel);
}

TEST_F(Audio, ManySourcesEachGetAChannelTheMixerHas) {
    std::vector<AudioSource*> sources;
    auto clip = ToneClip(5.0);
    // SDL_mixer starts out with 8 channels, so 40 sources make it necessary to allocate more.
    for (int i = 0; i < 40; ++i)
        sources.push_back(&NewSource(clip));
    for (AudioSource* s : sources)
        s->Play();
    for (AudioSource* s : sources)
        EXPECT_TRUE(Mix_Playing(s->channel())) << s->channel();
    // With -1 nothing is changed; the call just returns the current number of channels.
    EXPECT_GE(Mix_AllocateChannels(-1), 40);
}

// Without a device every call keeps working: the state is tracked and the clock counts a clip off.
class MutedAudio : public AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AudioDevice::Close();
        // Drops what opening and closing the device logged, so that the tests count lines from
        // zero.
        logged.clear();
    }
};

TEST_F(MutedAudio, NoDeviceLogsOneLineAndRunsMuted) {
    // Left set on purpose: AudioFixture::TearDown puts the dummy driver back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(logged.size(), 1u);

    auto clip = ToneClip(1.0);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.0, 1e-3);
    // The length is known without a mixer, but there is no chunk for one to play.
    EXPECT_EQ(clip->Chunk(), nullptr);
    AudioSource& s = NewSource(clip);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(MutedAudio, HeadlessRunsLogOneLine) {
    AudioDevice::OpenMuted();
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_FALSE(AudioDevice::isOpen());
}

TEST_F(MutedAudio, AClipEndsAfterItsLengthUnlessItLoopsAndPlayRestartsIt) {
    AudioSource& once = NewSource(ToneClip(1.0));
    AudioSource& loop = NewSource(ToneClip(1.0), true);
    once.Play();
    loop.Play();
    Frame(0.6);
    once.Play(); // restart: plays a full second from here
    // The restart at 0.6 moves the end from 1.0 to 1.6. At 1.2 the clip is therefore still
    // playing, and at 1.7 it is over, while the loop has passed its length and goes on.
    Frame(0.6);
    EXPECT_TRUE(once.isPlaying());
    Frame(0.5);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(loop.isPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(MutedAudio, TimeSpentPausedDoesNotCountTowardsAClipsEnd) {
    AudioSource& once = NewSource(ToneClip(1.0));
    once.Play();
    // Of the clip's 1.0 second, 0.5 is used here. The 3.0 paused seconds add nothing, 0.4 more
    // makes 0.9 and it still plays, and the last 0.2 makes 1.1 and ends it.
    Frame(0.5);
    AudioListener::SetPaused(true);
    Frame(3.0);
    EXPECT_TRUE(once.isPlaying());
    AudioListener::SetPaused(false);
    Frame(0.4);
    EXPECT_TRUE(once.isPlaying());
    Frame(0.2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_NEAR(AudioListener::pausedSeconds(), 3.0, 1e-6);
}

TEST_F(MutedAudio, AMissingPackagedClipLogsAndGivesNothing) {
    // A missing file is reported by a null clip and one log line holding its name, not by an
    // exception.
    EXPECT_EQ(AudioClip::Load("sounds/no-such-clip.wav"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no-such-clip.wav"), std::string::npos);
}

} // namespace

namespace {
TEST_F(Audio, LeavingTheDeviceForTheExitSilencesEverythingAtOnce) {
    AudioSource& s = NewSource(ToneClip(5.0), true);
    s.Play();
    ASSERT_TRUE(Mix_Playing(s.channel()));
    // No frame runs between this call and the check, so the silence must not wait for the next
    // update. The clip loops, so it cannot have run out by itself.
    AudioDevice::LeaveForExit();
    // -1 asks for the number of channels playing in the whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

} // namespace
