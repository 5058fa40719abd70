#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// The flash where a gem was collected: grows and fades out each time its object is switched on,
// then switches itself off and waits in its pool for the next gem.
class PickupEffect : public Behaviour {
  public:
    float duration = 0.35f;
    float endScale = 1.6f;
    std::vector<GameObject*>* pool = nullptr; // where it goes when done; destroyed when null

    void Awake() override;
    void OnEnable() override { StartSequence(Play()); }

  private:
    Sequence Play();
    Vector3 baseScale_{1.0f};
    Color baseColor_{1.0f};
};
