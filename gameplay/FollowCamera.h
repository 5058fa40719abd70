#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Eases the game camera after the corner the ball heads for.
class FollowCamera : public Behaviour {
  public:
    float speed = 2.0f;   // easing rate, per second
    Vector3 offset{0.0f}; // offset from a ball target, fixed on the first frame
    Vector3 target{0.0f};
    bool allow = false;

    void Start() override;
    void Update() override;
    void NewTarget(Vector3 newTarget) { target = newTarget + offset; }
};
