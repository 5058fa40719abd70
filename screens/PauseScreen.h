#pragma once
#include "platform/engine/Behaviour.h"

// The pause screen: every change passes through the fader; the freeze is the time scale.
class PauseScreen : public Behaviour {
  public:
    void PauseGame();
    void PauseAtFadeMidpoint();
    void UnPause();
    void UnPauseAtFadeMidpoint();
    void GoHome();
    void Restart();
    void HomeAtFadeMidpoint();
    void RestartAtFadeMidpoint();
    void Reset() { SetActive(false); }
    void SetActive(bool isActive);

  private:
    void FadeThen(void (PauseScreen::*action)());
};
