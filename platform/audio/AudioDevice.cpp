#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerChannels.h"
#include "platform/log/Log.h"

namespace {

// Channels the mixer has at least once opened; more are added as sources appear.
constexpr int kMinChannels = 16;

struct State {
    bool open = false;
    bool deferred = false;
    uint32_t generation = 0;
    // Channels the mixer really has; 0 while closed, even if sources hold channel numbers.
    int allocated = 0;
    std::vector<AudioSource*> channels; // index = channel; nullptr = free
    std::vector<AudioClip*> clips;
};

// Never destroyed: clips cached in other statics unregister themselves at exit, after this
// file's statics would otherwise be gone.
State& S() {
    static State* s = new State;
    return *s;
}

void EnsureAllocated(int needed) {
    State& s = S();
    if (!s.open || needed <= s.allocated) return;
    // Doubling keeps reallocation rare: with 16 allocated, a need for 17 gives max(17, 16, 32) =
    // 32.
    s.allocated = Mix_AllocateChannels(std::max({needed, kMinChannels, s.allocated * 2}));
}

bool TryOpen(int frequency) {
    // 512 frames (about 11 ms): taps are heard at once, and closing the device waits less.
    return Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 512) == 0;
}

} // namespace

namespace MixerChannels {

int Acquire(AudioSource& source) {
    State& s = S();
    auto free = std::find(s.channels.begin(), s.channels.end(), nullptr);
    int channel;
    if (free != s.channels.end()) {
        *free = &source;
        channel = static_cast<int>(free - s.channels.begin());
    } else {
        s.channels.push_back(&source);
        channel = static_cast<int>(s.channels.size()) - 1;
    }
    EnsureAllocated(channel + 1);
    ApplyVolume(channel, source.groupedVolume());
    return channel;
}

void Release(int channel) {
    State& s = S();
    if (channel < 0 || channel >= static_cast<int>(s.channels.size())) return;
    if (s.open && channel < s.allocated) Mix_HaltChannel(channel);
    // The slot is emptied, not erased: erasing would shift the channel numbers other sources hold.
    s.channels[static_cast<size_t>(channel)] = nullptr;
}

void ApplyVolume(int channel, float sourceVolume) {
    const State& s = S();
    if (!s.open || channel < 0 || channel >= s.allocated) return;
    // A source at 0.5 under a listener at 0.5 gives 0.25, and 0.25 * 128 sets the mixer volume to
    // 32.
    const float v = std::clamp(sourceVolume, 0.0f, 1.0f) * AudioListener::volume();
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void ApplyAllVolumes() {
    const State& s = S();
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i]) ApplyVolume(static_cast<int>(i), s.channels[i]->groupedVolume());
}

int Needed() {
    return static_cast<int>(S().channels.size());
}

void StartWaitingSources() {
    const State& s = S();
    // Going by index keeps the loop valid even if the list grows while a source starts.
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (AudioSource* source = s.channels[i]; source && source->WaitingForDevice())
            source->StartOnDevice();
}

// One clip per call spreads the decoding cost over many updates.
void DecodeOneClip() {
    for (AudioClip* c : S().clips)
        if (!c->Decoded()) {
            c->Chunk();
            return;
        }
}

void RegisterClip(AudioClip& clip) {
    S().clips.push_back(&clip);
}
void UnregisterClip(AudioClip& clip) {
    std::erase(S().clips, &clip);
}

void ReleaseAllChunks() {
    for (AudioClip* c : S().clips)
        c->ReleaseChunk();
}

} // namespace MixerChannels

bool AudioDevice::Open() {
    State& s = S();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs muted");
        return false;
    }
    if (!TryOpen(48000) && !TryOpen(44100)) {
        Log::Warning(std::string("No audio device (") + Mix_GetError() + "): the game runs muted");
        // Balances the SDL_InitSubSystem above, which SDL counts.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.open = true;
    // The first opening makes this 1, so a new clip, whose own generation is 0, never passes for
    // decoded.
    ++s.generation;
    s.allocated = 0;
    // Covers channels handed out while closed: 20 sources get 20 channels, 3 get the minimum of
    // 16. The volumes follow because they need allocated channels.
    s.allocated = Mix_AllocateChannels(std::max(kMinChannels, MixerChannels::Needed()));
    MixerChannels::ApplyAllVolumes();
    return true;
}

void AudioDevice::OpenMuted() {
    Close();
    Log::Warning("Headless run: no audio device, the game runs muted");
}

// The order matters: playback stops before the samples are freed, and they are freed while the
// mixer is still open. Sources keep their channel numbers for a later Open.
void AudioDevice::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    MixerChannels::ReleaseAllChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.allocated = 0;
}

// Only silences the channels: the device stays open and the decoded samples stay in memory.
void AudioDevice::LeaveForExit() {
    if (!S().open) return;
    Mix_HaltChannel(-1);
}

bool AudioDevice::isOpen() {
    return S().open;
}

uint32_t AudioDevice::generation() {
    return S().generation;
}

void AudioDevice::SetDecodingDeferred(bool deferred) {
    S().deferred = deferred;
}

bool AudioDevice::decodingDeferred() {
    return S().deferred;
}

void AudioDevice::Update() {
    State& s = S();
    // Deferral lasts until the next Update, which ends it even when no device is open.
    s.deferred = false;
    if (!s.open) return;
    MixerChannels::StartWaitingSources();
    MixerChannels::DecodeOneClip();
}
