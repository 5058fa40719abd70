#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

// Lets keys press the controls of a screen or of a layer (a popup or prompt). A screen's main
// control takes a key tap (Space, Enter, a gamepad's A or Start) and further keys while no layer is
// open and a tap at its centre would reach it (not under the fader or a panel). A layer, while it
// is the topmost open one, takes a key tap on its main control, and Back (BackKey) on its close
// control or its onBack. A key tap never presses the UI under the pointer: controls are pressed by
// name or object.
class KeyShortcut : public Behaviour {
  public:
    // The main control: `control`, else the first of controlNames found active below this object
    // (looked up at the press, so a control that changes, such as the day on offer, is found). A
    // control whose RewardVideoControl has no video ready gives way to the next name; when every
    // one is unavailable the first is pressed, and explains.
    GameObject* control = nullptr;
    std::vector<std::string> controlNames;
    bool onKeyTap = true;
    std::vector<KeyCode> keys; // further keys that press it

    // A layer: its object is open while active. Back presses its close control (the first of
    // closeNames found active below it), or runs onBack in its place.
    bool isLayer = false;
    std::vector<std::string> closeNames;
    std::function<void()> onBack;
    // Enter presses the main control while a text field of the layer is being typed in.
    bool submitWhileTyping = false;

    // The control that holds a visible focus, when one is shown: a key tap presses it in place of
    // the main control of the layer (or screen) it belongs to.
    static inline std::function<GameObject*()> focusedControl;

    GameObject* MainControl();
    GameObject* CloseControl();
    // The open layer drawn on top of the others; null when none is open.
    static KeyShortcut* TopLayer();
    // Back for the topmost open layer: its onBack, or a press of its close control. False when no
    // layer is open.
    static bool BackOnTopLayer();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool Pressed() const;
    static std::vector<KeyShortcut*>& Open();
    static inline int64_t pressedFrame_ = -1;
};
