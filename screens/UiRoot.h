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
    static inline UiRoot* mainCanvas = nullptr;
    static UiRoot* Main() { return mainCanvas; }
    // Set by a rebuild that faded the old scene out: the new one fades in from black.
    static inline bool uncoverOnStart = false;

    Backdrop* backGroundScript = nullptr;
    HudScreen* inGameScript = nullptr;
    HomeScreen* startGameScript = nullptr;
    GameOverScreen* lostScript = nullptr;
    PauseScreen* pauseScript = nullptr;
    ScreenFader* faderScript = nullptr;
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
