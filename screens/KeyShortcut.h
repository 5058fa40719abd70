#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

// Lets a key tap (Space, Enter, a gamepad's A or Start), and further keys, press a screen's main
// control while it is on screen and a tap at its centre would reach it (not under the fader or a
// panel): a key tap never presses the UI under the pointer, so the play, restart and resume
// controls are pressed by name.
class KeyShortcut : public Behaviour {
  public:
    GameObject* control = nullptr;
    bool onKeyTap = true;
    std::vector<KeyCode> keys; // further keys that press it

    void Update() override;

  private:
    bool ControlTakesTaps() const;
};
