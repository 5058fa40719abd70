#pragma once
// Internal to platform/audio: the channel table shared by the device, the sources and the
// listener.

class AudioClip;
class AudioSource;

namespace MixerChannels {

// A channel index for a new source; the mixer grows to cover it while a device is open.
int Acquire(AudioSource& source);
// Stops and frees the channel.
void Release(int channel);
// Sets the channel's mixer volume to sourceVolume (the source's times its group's) times the
// listener volume.
void ApplyVolume(int channel, float sourceVolume);
// Re-applies every live source's volume (the listener volume changed, a device opened).
void ApplyAllVolumes();
// How many channels the open mixer must have for the live sources.
int Needed();
// Starts on the open device every source whose play is waiting for it.
void StartWaitingSources();
// Decodes the first registered clip not yet decoded for the open device.
void DecodeOneClip();

void RegisterClip(AudioClip& clip);
void UnregisterClip(AudioClip& clip);
// Frees every clip's decoded samples (the device is closing).
void ReleaseAllChunks();

} // namespace MixerChannels
