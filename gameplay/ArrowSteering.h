#pragma once
#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

class CornerArrow;

// Places, flips, raises, sinks and pools the arrow units of the corners.
class ArrowSteering : public Behaviour {
  public:
    Template arrowTemplate;
    float sideOffset = 1.6f; // the sign's distance from the corner, across the direction of travel
    std::vector<CornerArrow*> idleArrows;   // first in, first out
    std::vector<CornerArrow*> passedArrows; // passed, not yet sunk; oldest first
    CornerArrow* currentArrow = nullptr;
    std::array<Vector3, 2> offeredWays{};
    Vector3 left{0.0f}, right{0.0f}, forward{0.0f};
    bool isGameOver = false;
    bool pointsToFirstWay = false;
    bool isFirst = true;

    void Awake() override;
    void Update() override;

    void SetNewArrow(Vector3 p1, Vector3 p2, Vector3 p3);
    void RaiseCurrentArrow();
    Vector3 GetDirect() const;
    void FlipAfterResume();

  private:
    void Flip();
    CornerArrow& TakeArrow();
    Sequence MoveArrow(CornerArrow& unit, Vector3 to, float duration, bool pool);
};
