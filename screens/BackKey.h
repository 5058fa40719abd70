#pragma once
#include "platform/engine/Behaviour.h"

// The Back key for the whole game: the topmost open popup or prompt first (KeyShortcut's layers),
// else home from the game-over screen, pause during a run, the quit question on the home screen
// (where the game can quit).
class BackKey : public Behaviour {
  public:
    void Update() override;
    void BackHome();
    void HomeAtFadeMidpoint();
};
