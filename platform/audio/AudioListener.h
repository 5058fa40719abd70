#pragma once

// The global listener volume (0..1). It scales every source, including a loop already playing;
// changing it never starts or restarts a sound. Back to 1, and not paused, on a process reset.
class AudioListener {
  public:
    static void SetVolume(float volume);
    static float volume();

    // Pauses every sound where it is, and resumes it there (a full-screen overlay such as an ad
    // holds the game's sound). Sources started while paused wait paused too.
    static void SetPaused(bool paused);
    static bool paused();
    // Real seconds spent paused since start-up, the current pause included.
    static double pausedSeconds();
};
