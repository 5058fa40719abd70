#pragma once

// The global listener volume (0..1). It scales every source, including a loop already playing;
// changing it never starts or restarts a sound. Back to 1 on a process reset.
class AudioListener {
  public:
    static void SetVolume(float volume);
    static float volume();
};
