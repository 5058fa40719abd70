#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/tween/Ease.h"

class GameObject;

// Starts alpha fades (AlphFade); also a marker component for other utilities.
class AlphaFades : public Behaviour {
  public:
    GameObject* CurrentObject = nullptr;          // not used
    static inline bool IsNeedObjectFalse = false; // not used

    // Adds an AlphaFade to TweenObj and starts it with these arguments (ObjActive true keeps the
    // object on after the fade).
    static void AlphFade(GameObject& TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                         tween::EaseType easeType, bool ObjActive);
};
