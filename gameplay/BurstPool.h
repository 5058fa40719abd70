#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

class Material;
class Burst;

// The pool of burst effects.
class BurstPool : public Behaviour {
  public:
    Template boomTemplate;
    std::vector<GameObject*> listBoom; // idle effects; last in, first out

    void ShowBoom(Transform& trans);
    void ShowPlayerBoom(bool isLeft, Material* blockMat);
    void SetBoom(GameObject& boom) { listBoom.push_back(&boom); }

  private:
    Burst& Take();
};
