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
    // The player has finished a run (seen a game over) at least once. A store written before this
    // record existed counts a best score above 0 as a finished run.
    static void SetRunFinished();
    static bool GetRunFinished();
};
