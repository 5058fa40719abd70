#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/tween/Ease.h"

class GameObject;

// Starts alpha fades (Start); also a marker component for other utilities.
class AlphaFades : public Behaviour {
  public:
    // Adds an AlphaFade to target and starts it with these arguments (keepActive true keeps the
    // object on after the fade).
    static void Start(GameObject& target, float alphaTo, float duration, float delay,
                      tween::EaseType easeType, bool keepActive);
};
