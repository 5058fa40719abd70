#include "platform/audio/AudioListener.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstddef>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerChannels.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace {
float listenerVolume = 1.0f;
float groupVolumes[2] = {1.0f, 1.0f};
bool listenerPaused = false;
double pausedSince = 0.0;
double pausedBefore = 0.0; // pauses that have ended

const bool registered = [] {
    RegisterProcessReset([] {
        listenerVolume = 1.0f;
        groupVolumes[0] = groupVolumes[1] = 1.0f;
        listenerPaused = false;
        pausedSince = pausedBefore = 0.0;
    });
    return true;
}();
} // namespace

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    MixerChannels::ApplyAllVolumes();
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    MixerChannels::ApplyAllVolumes();
}

float AudioListener::groupVolume(AudioGroup group) {
    return groupVolumes[static_cast<size_t>(group)];
}

float AudioListener::volume() {
    return listenerVolume;
}

void AudioListener::SetPaused(bool paused) {
    // A repeated pause would move pausedSince forward and lose time; a repeated resume would add
    // the same span twice.
    if (paused == listenerPaused) return;
    listenerPaused = paused;
    const double now = Time::realtimeSinceStartup();
    if (paused)
        pausedSince = now;
    else
        pausedBefore += now - pausedSince;
    if (!AudioDevice::isOpen()) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool AudioListener::paused() {
    return listenerPaused;
}

double AudioListener::pausedSeconds() {
    // After a pause from 10 s to 14 s and another begun at 20 s, the result at 23 s is 4 + 3 = 7.
    return pausedBefore + (listenerPaused ? Time::realtimeSinceStartup() - pausedSince : 0.0);
}
