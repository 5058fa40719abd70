#pragma once
#include "platform/engine/Behaviour.h"

// Alpha and interaction switches for a whole subtree; nested groups multiply (alpha) and
// combine with "and" (the flags). A disabled group has no effect.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
