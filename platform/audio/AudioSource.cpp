#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/MixerChannels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

AudioSource::AudioSource() {
    channel_ = MixerChannels::Acquire(*this);
}

AudioSource::~AudioSource() {
    MixerChannels::Release(channel_);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    loopingNow_ = loop;
    startedAt_ = Time::realtimeSinceStartup();
    pausedAtStart_ = AudioListener::pausedSeconds();
    lengthNow_ = clip->length();
    onDevice_ = false;
    // Before the first frame is shown nothing is decoded: the device takes the play over later.
    if (AudioDevice::decodingDeferred() && !clip->Decoded()) return;
    StartOnDevice();
}

bool AudioSource::WaitingForDevice() const {
    return playing_ && !onDevice_ && clip && AudioDevice::isOpen() && isPlaying();
}

void AudioSource::StartOnDevice() {
    if (!clip) return;
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return; // muted: the length is counted off on the clock
    MixerChannels::ApplyVolume(channel_, groupedVolume());
    // Playing on a busy channel replaces what it plays: the clip restarts.
    if (Mix_PlayChannel(channel_, chunk, loopingNow_ ? -1 : 0) < 0) {
        if (!playFailLogged_)
            Log::Warning("Sound " + clip->name() + " cannot play on " + gameObject().name + ": " +
                         Mix_GetError());
        playFailLogged_ = true;
        playing_ = false;
        return;
    }
    if (AudioListener::paused()) Mix_Pause(channel_);
    onDevice_ = true;
    deviceGeneration_ = AudioDevice::generation();
}

void AudioSource::Stop() {
    if (playing_ && onDevice_ && AudioDevice::isOpen() && deviceGeneration_ == AudioDevice::generation())
        Mix_HaltChannel(channel_);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (onDevice_) {
        // A closed device stopped everything it played.
        if (!AudioDevice::isOpen() || deviceGeneration_ != AudioDevice::generation()) return false;
        return Mix_Playing(channel_) != 0;
    }
    // Counted off on the clock, less the time the listener held it paused.
    const double paused = AudioListener::pausedSeconds() - pausedAtStart_;
    return loopingNow_ || Time::realtimeSinceStartup() - startedAt_ - paused < lengthNow_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    MixerChannels::ApplyVolume(channel_, groupedVolume());
}

void AudioSource::SetGroup(AudioGroup g) {
    group = g;
    MixerChannels::ApplyVolume(channel_, groupedVolume());
}

float AudioSource::groupedVolume() const {
    return volume_ * AudioListener::groupVolume(group);
}

float AudioSource::mixerVolume() const {
    return groupedVolume() * AudioListener::volume();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
