#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Behaviour.h"

class AudioClip;

// Plays one clip on a mixer channel of its own, held from construction to destruction, so
// different sources overlap and one source restarts itself. Main thread only.
// clip, loop and playOnAwake are read by Play (and by OnEnable for playOnAwake).
class AudioSource : public Behaviour {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;                // plays whenever the source becomes enabled and has a clip
    AudioGroup group = AudioGroup::Effects; // set before the source plays; SetGroup applies at once

    AudioSource();
    ~AudioSource() override;

    // Starts the clip from its beginning, also when it is already playing. Does nothing without
    // a clip or while the source or its object is switched off.
    void Play();
    void Stop();
    // Playing, audible or not (muted device, volume 0): a non-looping clip stops at its end.
    bool isPlaying() const;

    float volume() const { return volume_; }
    void SetVolume(float volume); // 0..1; applies at once, times the listener volume
    void SetGroup(AudioGroup g);
    // The source's volume times its group's: what the mixer is given, before the listener volume.
    float groupedVolume() const;
    // What the mixer plays it at: groupedVolume times the listener volume.
    float mixerVolume() const;

    int channel() const { return channel_; }
    // Real time (Time::realtimeSinceStartup) of the last Play that started the clip.
    double playStartTime() const { return startedAt_; }

    // Playing by the clock only while a device is open (it started before the device opened or
    // before its clip was decoded); StartOnDevice puts it on the device from the beginning.
    bool WaitingForDevice() const;
    void StartOnDevice();

    void OnEnable() override;
    void OnDisable() override;

  private:
    int channel_ = -1;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool loopingNow_ = false; // loop as it was when the clip started
    bool onDevice_ = false;   // the mixer plays it (else its length is counted off)
    uint32_t deviceGeneration_ = 0;
    double startedAt_ = 0.0;
    double pausedAtStart_ = 0.0; // AudioListener::pausedSeconds() when the clip started
    double lengthNow_ = 0.0;
    bool playFailLogged_ = false;
};
