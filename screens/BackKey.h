#pragma once
#include "platform/engine/Behaviour.h"

// The Back key for the whole game: home from the game-over screen, pause during a run.
class BackKey : public Behaviour {
  public:
    void Update() override;
    void BackHome();
    void HomeAtFadeMidpoint();
};
