#pragma once
#include "gameplay/GameState.h"
#include "platform/engine/Behaviour.h"

// The pause screen: every change passes through the fader; the freeze is the time scale.
// A pause is only possible where a resume can return to (a run, the revive countdown), and
// resuming returns to the state the pause left. A pause on the revive offer hides the offer until
// the resume.
class PauseScreen : public Behaviour {
  public:
    // A run under way (Ingame) or the revive countdown.
    static bool CanPause();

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
    GameState::State resumeState_ = GameState::State::Ingame;
    bool hidOffer_ = false;
};
