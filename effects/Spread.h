#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Graphic;

// A UI element that spreads: after delayStart it scales from fromScale to toScale and fades from
// fromOpacity to toOpacity over Duration (scaled clock); when repeating, every cycle then runs
// back the other way.
class Spread : public Behaviour {
  public:
    float Duration = 0.6f;
    float t = 0.0f;
    float delayStart = 0.0f;
    float fromScale = 1.0f;
    float toScale = 1.0f;
    float fromOpacity = 1.0f;
    float toOpacity = 1.0f;
    bool repeating = false;
    Graphic* image = nullptr; // the graphic on this object, found on the first frame and by Reset
    bool enableAnimating = true;
    Vector3 fromScaleVector{1.0f};
    Vector3 toScaleVector{1.0f};
    bool starting = false;

    void Start() override;
    void Update() override;
    // Animates again from the start.
    void Reset();
    void StopAction() { enableAnimating = false; }
    bool IsDone() const { return t >= Duration; }
    bool EnableAnimating() const { return enableAnimating; }
    void EnableAnimating(bool on) { enableAnimating = on; }

  private:
    void Begin();
};
