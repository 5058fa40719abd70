#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Screen.h"

// Fits its element's rectangle to the part of the screen that no notch, rounded corner or home
// indicator covers (Screen::safeInsets) and no overlay's band takes (ReservedEdges: the banner),
// so the controls laid out inside it stay reachable. Put it on a full-screen panel directly under
// the root canvas.
class SafeArea : public Behaviour {
  public:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    // Sets the anchors for the current insets (nothing to do when they are unchanged).
    void Fit();

  private:
    ScreenInsets fitted_{};
    float reservedBottom_ = 0.0f, reservedTop_ = 0.0f;
    int width_ = 0, height_ = 0;
    bool done_ = false;
};
