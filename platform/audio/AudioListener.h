#pragma once
#include <cstdint>

// The two groups of sources the player sets apart.
enum class AudioGroup : uint8_t { Effects, Music };

// The global listener volume (0..1). It scales every source, including a loop already playing;
// changing it never starts or restarts a sound. Back to 1, and not paused, on a process reset.
class AudioListener {
  public:
    // The volume of a group of sources (music, effects), 0..1, times the listener volume for each
    // source of the group; 1 on a process reset.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);

    static void SetVolume(float volume);
    static float volume();

    // Pauses every sound where it is, and resumes it there (a full-screen overlay such as an ad
    // holds the game's sound). Sources started while paused wait paused too.
    static void SetPaused(bool paused);
    static bool paused();
    // Real seconds spent paused since start-up, the current pause included.
    static double pausedSeconds();
};
