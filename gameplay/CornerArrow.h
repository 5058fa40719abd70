#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Transform;

// One arrow unit at a corner: the sign and the corner connector under its pivot.
class CornerArrow : public Behaviour {
  public:
    Transform* arrow = nullptr;          // the sign
    Transform* road = nullptr;           // the connector, a child of connectorPivot
    Transform* connectorPivot = nullptr; // the connector's pivot, at the corner's centre
    float duration = 0.15f;              // one swing, in seconds
    bool rotating = false;

    // Sizes and places the connector, once per unit.
    void Start() override;
    // Swings sign and connector from one direction to the other unless a swing is under way.
    void StartRotate(Vector3 from, Vector3 to);

  private:
    Sequence Rotate(Vector3 from, Vector3 to);
};
