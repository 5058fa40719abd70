#pragma once
#include <initializer_list>
#include <vector>

#include "gameplay/GameState.h"
#include "platform/engine/Behaviour.h"

// Shows a child control only in the given global states (the HUD's pause control, for one,
// has nothing to do on the game-over screen).
class VisibleInStates : public Behaviour {
  public:
    GameObject* target = nullptr;
    std::vector<GameState::State> states;

    void Update() override;
};
