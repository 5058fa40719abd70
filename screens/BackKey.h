#pragma once
#include "platform/engine/Behaviour.h"

// The Back key for the whole game: home from the game-over screen, pause during a run, the quit
// question on the home screen (where the game can quit).
class BackKey : public Behaviour {
  public:
    void Update() override;
    void BackHome();
    void HomeAtFadeMidpoint();
};
