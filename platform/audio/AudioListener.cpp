#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/MixerChannels.h"
#include "platform/engine/ProcessReset.h"

namespace {
float listenerVolume = 1.0f;

const bool registered = [] {
    RegisterProcessReset([] { listenerVolume = 1.0f; });
    return true;
}();
} // namespace

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    MixerChannels::ApplyAllVolumes();
}

float AudioListener::volume() {
    return listenerVolume;
}
