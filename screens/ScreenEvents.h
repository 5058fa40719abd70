#pragma once
#include "platform/engine/Signal.h"

// What the screens tell and ask the layers above them (the ads, the engagement actions, the
// popups); the composition connects them. Unconnected, the screens work the same: no ad, prompt
// or popup follows.
struct ScreenEvents {
    // The home screen wants the banner shown (true) or gone.
    static inline Signal<bool> bannerWanted;
    // A break at a page ("Menu" the home screen, "LC" the game over) where an interstitial may
    // show after `delay` seconds; `runsPlayed` runs have ended since the game started.
    static inline Signal<const char* /*page*/, float /*delay*/, int /*runsPlayed*/> adBreak;
    // A run has ended: the rate and share prompts may follow after `delay` seconds.
    static inline Signal<int /*runsPlayed*/, float /*delay*/> ratePromptMoment;
    static inline Signal<int /*runsPlayed*/, float /*delay*/> sharePromptMoment;
    // A run has ended: the achievements it earned may unlock.
    static inline Signal<> achievementsMoment;
    // The run just ended set a new best score.
    static inline Signal<> newBestScore;
    // A tap on the home screen while the daily bonus page is up with nothing to claim ends the
    // start sequence.
    static inline Query<bool> dailyBonusPageIdle{false};
    static inline Signal<> startSequenceEnded;

    // Disconnects every receiver and answer.
    static void DisconnectAll() {
        bannerWanted.DisconnectAll();
        adBreak.DisconnectAll();
        ratePromptMoment.DisconnectAll();
        sharePromptMoment.DisconnectAll();
        achievementsMoment.DisconnectAll();
        newBestScore.DisconnectAll();
        dailyBonusPageIdle.Clear();
        startSequenceEnded.DisconnectAll();
    }
};
