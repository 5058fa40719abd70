#pragma once

// The player's records in the preference store. Reading an absent record stores its default.
class Records {
  public:
    static void SetBest(int value);
    static int GetBest();
    static void SetSound(int value);
    static int GetSound();
    static void SetTimer(int value);
    static int GetTimer();
};
