#pragma once
#include "platform/engine/Behaviour.h"

class Backdrop;
class HudScreen;
class HomeScreen;
class GameOverScreen;
class PauseScreen;
class ScreenFader;

// The root of the game's UI: puts every screen into its start state and runs the revive.
class UiRoot : public Behaviour {
  public:
    static inline UiRoot* current = nullptr;
    static UiRoot* Current() { return current; }
    // Set by a rebuild that faded the old scene out: the new one fades in from black.
    static inline bool uncoverOnStart = false;
    // Set by a rebuild into a new run: the rebuilt UI root leaves its reset to the rebuild.
    static inline bool newRunOnStart = false;

    // Rebuilds the game scene at the end of the frame. Its UI root resets once: onto the home
    // screen (or the revive countdown), or, with newRun, into a new run right after every object
    // of the rebuilt scene has started.
    static void RebuildScene(bool newRun);

    Backdrop* backdrop = nullptr;
    HudScreen* hudScreen = nullptr;
    HomeScreen* homeScreen = nullptr;
    GameOverScreen* gameOverScreen = nullptr;
    PauseScreen* pauseScreen = nullptr;
    ScreenFader* fader = nullptr;
    GameObject* reviveOffer = nullptr;
    GameObject* countdown = nullptr;
    GameObject* ratePopup = nullptr;
    GameObject* sharePopup = nullptr;
    GameObject* quitPrompt = nullptr; // "Quit?" with yes and no, asked by Back on the home screen

    // Publishes the instance and connects the road world's calls to the screens.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Reset(bool isContinue);
    void OpenReviveOffer();
    void DeclineRevive();
    void ResumeAfterReward();
    void ResumeWithDelay();
    // The window lost the focus: a run, or the revive countdown, pauses.
    void PauseForFocusLoss();
    void OpenRatePopup() { OpenPopup(ratePopup); }
    void OpenSharePopup() { OpenPopup(sharePopup); }
    void CloseRatePopup() { ClosePopup(ratePopup); }
    void CloseSharePopup() { ClosePopup(sharePopup); }
    void OpenQuitPrompt() { OpenPopup(quitPrompt); }
    void CloseQuitPrompt() { ClosePopup(quitPrompt); }
    bool QuitPromptOpen() const;

  private:
    static void OpenPopup(GameObject* popup);
    static void ClosePopup(GameObject* popup);
};
