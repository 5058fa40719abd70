#pragma once
#include "platform/engine/Behaviour.h"

class BackGroundScript;
class InGameScript;
class StartGameScript;
class LostScript;
class PauseScript;
class FaderControl;

// The root of the game's UI: puts every screen into its start state and runs the revive.
class MainCanvas : public Behaviour {
  public:
    static inline MainCanvas* mainCanvas = nullptr;
    static MainCanvas* Main() { return mainCanvas; }
    // Set by a rebuild that faded the old scene out: the new one fades in from black.
    static inline bool uncoverOnStart = false;

    BackGroundScript* backGroundScript = nullptr;
    InGameScript* inGameScript = nullptr;
    StartGameScript* startGameScript = nullptr;
    LostScript* lostScript = nullptr;
    PauseScript* pauseScript = nullptr;
    FaderControl* faderScript = nullptr;
    GameObject* RevivePopUp = nullptr;
    GameObject* CountingObj = nullptr;
    GameObject* RatePopUp = nullptr;
    GameObject* SharePopUp = nullptr;

    // Publishes the instance and connects the road world's calls to the screens.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Reset(bool isContinue);
    void Revive_In();
    void Revive_Out();
    void Resume_Success();
    void ResumeWithDelay();
    void RatePopUp_In() { PopUpIn(RatePopUp); }
    void SharePopUp_In() { PopUpIn(SharePopUp); }
    void RatePopUp_Out() { PopUpOut(RatePopUp); }
    void SharePopUp_Out() { PopUpOut(SharePopUp); }

  private:
    static void PopUpIn(GameObject* popup);
    static void PopUpOut(GameObject* popup);
};
