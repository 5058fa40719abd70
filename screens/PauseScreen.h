#pragma once
#include "platform/engine/Behaviour.h"

// The pause screen: every change passes through the fader; the freeze is the time scale.
class PauseScreen : public Behaviour {
  public:
    void PauseGame();
    void Middle();
    void UnPause();
    void MidleUnPause();
    void GoHome();
    void Restart();
    void MidleHome();
    void MidleRestart();
    void Reset() { SetActive(false); }
    void SetActive(bool isActive);

  private:
    void FadeThen(void (PauseScreen::*action)());
};
