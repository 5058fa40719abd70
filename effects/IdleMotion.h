#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Endless decorative motion, every frame while isAnimated (scaled clock): spinning in its own
// space, bobbing along its own z axis, and breathing between startScale and endScale.
class IdleMotion : public Behaviour {
  public:
    bool isAnimated = false;

    bool isRotating = false;
    Vector3 rotationAngle{0.0f}; // degrees, times rotationSpeed per second
    float rotationSpeed = 0.0f;

    bool isFloating = false;
    // Distance per frame, not per second. The first period goes one way, later ones alternate in
    // pairs (the sign flips every second period).
    float floatSpeed = 0.0f;
    bool goingUp = true;
    float floatRate = 0.0f; // seconds per period
    float floatTimer = 0.0f;

    bool isScaling = false;
    Vector3 startScale{1.0f};
    Vector3 endScale{1.0f};
    bool scalingUp = true;
    float scaleSpeed = 0.0f; // fraction of the remaining way per second
    float scaleRate = 0.0f;  // seconds before the direction flips
    float scaleTimer = 0.0f;

    void Update() override;
};
