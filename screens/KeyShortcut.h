#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

// Lets keys press a control while it is on screen and a tap at its centre would reach it (Space
// or Enter on the play control), for players on a keyboard or gamepad whose tap lands elsewhere.
class KeyShortcut : public Behaviour {
  public:
    GameObject* control = nullptr;
    std::vector<KeyCode> keys;

    void Update() override;

  private:
    bool ControlTakesTaps() const;
};
