#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

// Lets keys press a control while it is on screen and takes taps (Space or Enter on the play
// control), for players on a keyboard or gamepad whose tap lands elsewhere on the screen. Not while
// a popup covers the control or an input field has the keyboard.
class KeyShortcut : public Behaviour {
  public:
    GameObject* control = nullptr;
    std::vector<KeyCode> keys;

    void Update() override;
};
