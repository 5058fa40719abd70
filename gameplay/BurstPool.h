#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

class Material;
class Burst;

// The pool of burst effects.
class BurstPool : public Behaviour {
  public:
    Template burstTemplate;
    std::vector<GameObject*> idleBursts; // idle effects; last in, first out

    void ShowBlockBurst(Transform& trans);
    void ShowBallBurst(bool isLeft, Material* blockMat);
    void Release(GameObject& boom) { idleBursts.push_back(&boom); }

  private:
    Burst& Take();
};
