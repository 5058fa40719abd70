#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

// Travels with the ball and collects the gems it touches.
class GemCollector : public Behaviour {
  public:
    Template pickupTemplate; // the pickup effect, which ends by itself
    void OnTriggerEnter(GameObject& other) override;

  private:
    void ShowPickup(const Vector3& position, const Quaternion& rotation);
    std::vector<GameObject*> idleEffects_; // finished effects, reused so a pickup allocates nothing
};
