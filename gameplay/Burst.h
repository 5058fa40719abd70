#pragma once
#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;

// One burst: twelve tiles flying apart and shrinking away.
class Burst : public Behaviour {
  public:
    std::array<Transform*, 12> tiles{}; // tiles, row by row
    Material* tileMaterial = nullptr;
    float duration = 0.6f;
    float speedMin = 1.0f, speedMax = 3.0f;
    Vector3 scale{0.25f, 0.33f, 1.0f};
    Vector3 R{0.0f, 90.0f, 0.0f};

    void BurstBlock(Transform& trans);
    void BurstBall(bool isLeft, Material* blockMat);

  private:
    void Reset(Material* blockMat);
    Sequence Jump(Transform& box, Vector3 direct);
    Sequence ReturnToPool();
};
