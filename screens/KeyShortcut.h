#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

// Lets a key tap (Space, Enter, a gamepad's A or Start) press a screen's main control while it is
// on screen and takes taps: a key tap never presses the UI under the pointer, so the play and
// restart controls are pressed by name, while nothing covers them.
class KeyShortcut : public Behaviour {
  public:
    GameObject* control = nullptr;
    bool onKeyTap = true;
    std::vector<KeyCode> keys; // further keys that press it

    void Update() override;
};
